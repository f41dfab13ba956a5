/*
 * Turns one key or mouse report into a form action and applies it to a cursor over numbered
 * fields. run_form owns the cursor: it draws, has read_form_key classify the next input, and
 * passes the result to field_after for the new position. The helpers keep no state, so they get
 * the current field as an argument.
 */
#include "ui/form_keys.h"

#include "platform/keyboard.h"

namespace {

FormKey mouse_action(const MouseEvent& event, int current_field, FieldAtCell field_at) {
    switch (event.action) {
        case MouseAction::WHEEL_UP: return {FormAction::PREVIOUS, 0};
        case MouseAction::WHEEL_DOWN: return {FormAction::NEXT, 0};
        case MouseAction::LEFT_CLICK: break;
    }
    // Field 0 is a valid hit, so only a negative result counts as a miss.
    int field = field_at(event.column, event.row);
    if (field < 0) return {FormAction::NOTHING, 0};
    if (field == current_field) return {FormAction::EDIT, 0};
    return {FormAction::GO_TO, field};
}

FormKey scan_code_action(int scan_code) {
    switch (scan_code) {
        case SCAN_UP:
        case SCAN_LEFT: return {FormAction::PREVIOUS, 0};
        case SCAN_DOWN:
        case SCAN_RIGHT: return {FormAction::NEXT, 0};
        default: return {FormAction::NOTHING, 0};
    }
}

}  // namespace

FormKey read_form_key(int current_field, FieldAtCell field_at) {
    int in1 = read_key_or_mouse();
    switch (in1) {
        case MOUSE_INPUT: return mouse_action(last_mouse_event(), current_field, field_at);
        // An extended key takes two reads; leaving the scan code unread would make the next call
        // take it for a key of its own.
        case EXTENDED_KEY: return scan_code_action(read_key());
        case KEY_BACKSPACE_CODE: return {FormAction::PREVIOUS, 0};
        case KEY_TAB_CODE: return {FormAction::NEXT, 0};
        case KEY_ENTER_CODE: return {FormAction::EDIT, 0};
        case KEY_ESC_CODE: return {FormAction::LEAVE, 0};
        default: return {FormAction::NOTHING, 0};
    }
}

// With 5 fields, PREVIOUS from 0 gives 4 and NEXT from 4 gives 0. GO_TO is not range-checked, so
// field_at must return valid field numbers.
int field_after(const FormKey& key, int current_field, int field_count) {
    switch (key.action) {
        case FormAction::PREVIOUS: return current_field > 0 ? current_field - 1 : field_count - 1;
        case FormAction::NEXT: return current_field < field_count - 1 ? current_field + 1 : 0;
        case FormAction::GO_TO: return key.field;
        default: return current_field;
    }
}

void run_form(int field_count, FieldAtCell field_at, const std::function<void(int field)>& draw,
              const std::function<void(int field)>& edit) {
    int field = 0;
    for (;;) {
        draw(field);
        FormKey key = read_form_key(field, field_at);
        if (key.action == FormAction::LEAVE) return;
        if (key.action == FormAction::EDIT) edit(field);
        // EDIT and NOTHING leave the field as it is, so this needs no test of the action.
        field = field_after(key, field, field_count);
    }
}
