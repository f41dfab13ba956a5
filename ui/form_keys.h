// The key reader of the forms whose cursor walks numbered fields one after the
// other (the kills and medals screen and the supply form): what a key or a
// mouse report asks of the form, and the loop that both forms run. The roster
// browser moves in two directions and keeps rules of its own.
#pragma once

#include <functional>

enum class FormAction { NOTHING, PREVIOUS, NEXT, EDIT, LEAVE, GO_TO };

struct FormKey {
    FormAction action;
    int field;  // the field to go to, for GO_TO
};

// The field of the form whose cells include (column, row), or -1.
using FieldAtCell = int (*)(int column, int row);

// Reads one key or mouse report. Up, Left and Backspace ask for the previous
// field; Down, Right and Tab for the next; Enter edits; Esc leaves; every other
// key does nothing. A left click on the field under the cursor edits it, as
// Enter; on another field it goes there; elsewhere it does nothing. The wheel
// moves as Up and Down.
FormKey read_form_key(int current_field, FieldAtCell field_at);

// The field the cursor is on after a PREVIOUS, NEXT or GO_TO over the fields
// 0 to field_count - 1; moving on from the last field wraps to the first and back.
int field_after(const FormKey& key, int current_field, int field_count);

// Runs a form from field 0 until Esc: draws it with the cursor's field, reads
// a key, and moves, edits the cursor's field or leaves. The form is drawn
// afresh before every key.
void run_form(int field_count, FieldAtCell field_at, const std::function<void(int field)>& draw,
              const std::function<void(int field)>& edit);
