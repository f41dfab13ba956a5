// The browser presenter: the in-memory console drawn on the page's canvas,
// keys and mouse events from the page's event handlers. The program runs on
// the page's one thread; a key read hands control back to the browser
// (Asyncify) until an event arrives, so the screens' blocking reads work as
// on the other systems.
//
// Before each key is awaited the changed cells go to the page, the page
// writes back the squadron files a save changed (page/vordalin_page.js: into the
// picked directory, or as a download), and hears whether edits are unsaved,
// so that closing the tab can ask first. There are no signals: Ctrl-C and
// Ctrl-Z are no keys here, and QUIT is the way out.
#include <emscripten.h>

#include <deque>
#include <vector>

#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/terminal.h"
#include "platform/unsaved_edits.h"
#include "platform/vga_palette.h"
#include "platform/web/browser_input.h"
#include "platform/web/canvas_cells.h"
#include "platform/codepage.h"

// The page's side (page/vordalin_page.js), reached through the module's `page` object.
EM_JS(void, page_draw_cells, (const unsigned char* bytes, int count, int cursor_column, int cursor_row), {
    Module.page.drawCells(HEAPU8.slice(bytes, bytes + count * 5), cursor_column, cursor_row);
});
EM_ASYNC_JS(void, page_wait_for_input, (), { await Module.page.waitForInput(); });
EM_ASYNC_JS(void, page_write_back_files, (), { await Module.page.writeBackFiles(); });
EM_JS(void, page_tell_unsaved_edits, (int unsaved), { Module.page.setUnsavedEdits(unsaved != 0); });
EM_JS(void, page_program_ended, (), { Module.page.programEnded(); });

namespace {

struct QueuedInput {
    int code;
    MouseEvent mouse;
};
std::deque<QueuedInput> queued_input;
MouseEvent mouse_taken{MouseAction::LEFT_CLICK, 0, 0};
WheelSteps wheel_steps;
CanvasPicture canvas_picture;
bool presenting = false;

void present_console() {
    static ScreenCells screen;
    read_screen_cells(screen);
    std::vector<unsigned char> bytes;
    std::vector<CellChange> changes = take_cell_changes(canvas_picture, screen);
    bytes.reserve(changes.size() * CELL_CHANGE_BYTES);
    for (const CellChange& change : changes) append_cell_change(bytes, change);
    page_draw_cells(bytes.data(), static_cast<int>(changes.size()), cursor_column(), cursor_row());
}

class PageKeyboard : public KeySource {
public:
    int next_key_code() override {
        while (queued_input.empty()) {
            present_console();
            page_write_back_files();
            page_tell_unsaved_edits(has_unsaved_edits());
            if (queued_input.empty()) page_wait_for_input();
        }
        QueuedInput next = queued_input.front();
        queued_input.pop_front();
        if (next.code == MOUSE_INPUT) mouse_taken = next.mouse;
        return next.code;
    }
    MouseEvent take_mouse_event() override { return mouse_taken; }
};

PageKeyboard page_keyboard;

void queue_mouse(MouseAction action, int column, int row) {
    queued_input.push_back({MOUSE_INPUT, {action, column, row}});
}

}  // namespace

// Called by the page's event handlers, while the program waits or works.
extern "C" {

// A keydown; returns 1 when the page is to keep the browser from acting on it.
EMSCRIPTEN_KEEPALIVE int web_key_down(const char* key, const char* code, int held) {
    BrowserKeyCodes codes = codes_for_browser_key({key, code, held});
    if (presenting)
        for (int i = 0; i < codes.count; ++i) queued_input.push_back({codes.codes[i], {}});
    return codes.taken ? 1 : 0;
}

// A press of the main button at a point of the screen, in the screen's pixels.
EMSCRIPTEN_KEEPALIVE void web_mouse_press(double x, double y, double cell_width, double cell_height) {
    int column = 0, row = 0;
    if (presenting && mouse_reports_wanted() && cell_at_point(x, y, cell_width, cell_height, column, row))
        queue_mouse(MouseAction::LEFT_CLICK, column, row);
}

EMSCRIPTEN_KEEPALIVE void web_wheel(double x, double y, double cell_width, double cell_height, double delta_y,
                                    int unit) {
    int column = 0, row = 0;
    if (!presenting || !mouse_reports_wanted() || !cell_at_point(x, y, cell_width, cell_height, column, row)) return;
    int steps = wheel_steps.steps_for(delta_y, static_cast<WheelUnit>(unit));
    for (int step = 0; step < (steps < 0 ? -steps : steps); ++step)
        queue_mouse(steps < 0 ? MouseAction::WHEEL_UP : MouseAction::WHEEL_DOWN, column, row);
}

// The page draws with the console's palette and shows reports with its code page.
EMSCRIPTEN_KEEPALIVE int web_palette_colour(int dos_colour) {
    Rgb colour = vga_colour(dos_colour);
    return colour.red << 16 | colour.green << 8 | colour.blue;
}
EMSCRIPTEN_KEEPALIVE int web_code_point(int code) {
    return static_cast<int>(cp437_code_point(static_cast<unsigned char>(code)));
}

}  // extern "C"

bool start_terminal() {
    canvas_picture = CanvasPicture{};
    queued_input.clear();
    presenting = true;
    use_key_source(&page_keyboard);
    set_flush_presenter(present_console);
    return true;
}

// The last screen stays on the page; the files of a save at QUIT are written
// back before the page says that the program has ended.
void stop_terminal() {
    if (!presenting) return;
    present_console();
    presenting = false;
    set_flush_presenter(nullptr);
    use_key_source(nullptr);
    page_write_back_files();
    page_program_ended();
}
