// The key-speed benchmark: runs the program in a pseudo-terminal of 80x25, in
// each of its colour modes (VORDALIN_COLOURS=16, 256 and 24bit), on
// freshly generated demo squadrons and reports, as medians over several runs,
// the time to the first full frame, the bytes sent per highlight move, the
// latency from key to last byte, the time from Esc to the program acting on
// it (sent as a lone byte, and as the keyboard enhancement protocol sends it
// in a run where the pseudo-terminal answers that protocol's question), and
// peak memory. Each move's bytes are set against the least a terminal needs
// for it: the changed cells, worked out by running the same keys on the
// in-memory console, with their cursor moves and colour changes.
//
//   vordalin_bench PROGRAM DEMO_GENERATOR [RUNS]
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/curses/colours.h"
#include "platform/keyboard.h"
#include "shell/main_menu.h"

namespace {

using Clock = std::chrono::steady_clock;

double milliseconds_between(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// ---------------------------------------------------------------- the program in a pty

struct Session {
    int master = -1;
    pid_t pid = -1;
    Clock::time_point started;
    std::string screen_bytes;  // everything received so far
    // The terminal answers the device attributes request, as every terminal
    // does, and with this also the keyboard enhancement protocol's question.
    bool has_keyboard_protocol = false;
    size_t questions_answered_up_to = 0;
};

const std::string DEVICE_ATTRIBUTES_REQUEST = "\x1b[c", KEYBOARD_FLAGS_QUESTION = "\x1b[?u";
const std::string KEYBOARD_FLAGS_PUSH = "\x1b[>1u", KEYBOARD_FLAGS_POP = "\x1b[<u";

// Answers what the program asked of its terminal since the last answer.
void answer_questions(Session& session) {
    for (;;) {
        size_t asked = session.screen_bytes.find(DEVICE_ATTRIBUTES_REQUEST, session.questions_answered_up_to);
        if (asked == std::string::npos) return;
        std::string answer;
        size_t flags_at = session.screen_bytes.find(KEYBOARD_FLAGS_QUESTION, session.questions_answered_up_to);
        bool flags_asked = flags_at != std::string::npos && flags_at < asked;
        if (session.has_keyboard_protocol && flags_asked) answer += "\x1b[?0u";
        answer += "\x1b[?62;22c";
        if (write(session.master, answer.data(), answer.size()) != static_cast<ssize_t>(answer.size())) return;
        session.questions_answered_up_to = asked + DEVICE_ATTRIBUTES_REQUEST.size();
    }
}

struct Burst {
    size_t bytes = 0;
    double first_ms = -1;  // first byte after the reference time
    double last_ms = -1;   // last byte before the quiet period
};

// The colour modes measured: VORDALIN_COLOURS and the colours it draws in.
struct ColourMode {
    const char* setting;
    int colours;
};
const ColourMode COLOUR_MODES[] = {{"16", 16}, {"256", INDEXED_COLOURS}, {"24bit", DIRECT_COLOURS}};

Session spawn(const std::vector<std::string>& command, const std::string& directory, const char* colours = "16",
              bool has_keyboard_protocol = false) {
    Session session;
    session.has_keyboard_protocol = has_keyboard_protocol;
    struct winsize size {};
    size.ws_row = 25;
    size.ws_col = 80;
    session.started = Clock::now();
    session.pid = forkpty(&session.master, nullptr, nullptr, &size);
    if (session.pid == 0) {
        if (chdir(directory.c_str()) != 0) _exit(127);
        setenv("TERM", "xterm-256color", 1);
        setenv("LANG", "C.UTF-8", 1);
        setenv("LC_ALL", "C.UTF-8", 1);
        setenv("VORDALIN_PRINTER", "/dev/null", 1);
        setenv("VORDALIN_COLOURS", colours, 1);
        std::vector<char*> argv;
        for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    return session;
}

// Collects output until `until` has been seen (when given) and then nothing
// has arrived for `quiet_ms`; gives up after five seconds.
Burst collect(Session& session, Clock::time_point reference, int quiet_ms, const std::string& until = "") {
    Burst burst;
    size_t seen_from = session.screen_bytes.size();
    bool found = until.empty();
    Clock::time_point deadline = Clock::now() + std::chrono::seconds(5);
    while (Clock::now() < deadline) {
        struct pollfd ready {session.master, POLLIN, 0};
        int wait = found ? quiet_ms : 50;
        if (poll(&ready, 1, wait) <= 0) {
            if (found) break;
            continue;
        }
        char buffer[8192];
        ssize_t got = read(session.master, buffer, sizeof buffer);
        if (got <= 0) break;
        Clock::time_point now = Clock::now();
        if (burst.first_ms < 0) burst.first_ms = milliseconds_between(reference, now);
        burst.last_ms = milliseconds_between(reference, now);
        burst.bytes += static_cast<size_t>(got);
        session.screen_bytes.append(buffer, static_cast<size_t>(got));
        answer_questions(session);
        if (!found && session.screen_bytes.find(until, seen_from) != std::string::npos) found = true;
    }
    return burst;
}

Burst press(Session& session, const std::string& keys, int quiet_ms = 150, const std::string& until = "") {
    Clock::time_point sent = Clock::now();
    if (write(session.master, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) return {};
    return collect(session, sent, quiet_ms, until);
}

long finish(Session& session) {
    struct rusage usage {};
    int status = 0;
    for (int i = 0; i < 50; ++i) {
        pid_t done = wait4(session.pid, &status, WNOHANG, &usage);
        if (done == session.pid) break;
        struct pollfd ready {session.master, POLLIN, 0};
        if (poll(&ready, 1, 100) > 0) {
            char buffer[4096];
            if (read(session.master, buffer, sizeof buffer) <= 0) {}
        }
        if (i == 49) {
            kill(session.pid, SIGKILL);
            wait4(session.pid, &status, 0, &usage);
        }
    }
    close(session.master);
    return usage.ru_maxrss;
}

// ---------------------------------------------------------------- the least bytes for a move

struct Snapshot {
    ScreenCell cells[SCREEN_ROWS][SCREEN_COLUMNS];
    int column, row;
};

Snapshot console_snapshot() {
    Snapshot shot{};
    for (int r = 1; r <= SCREEN_ROWS; ++r)
        for (int c = 1; c <= SCREEN_COLUMNS; ++c) shot.cells[r - 1][c - 1] = screen_cell(c, r);
    shot.column = cursor_column();
    shot.row = cursor_row();
    return shot;
}

// The screens shown before the first key is read (the wait screen), as the
// program shows them when it flushes its output.
std::vector<Snapshot> flushed_before_first_key;
void snapshot_flushed_screen() { flushed_before_first_key.push_back(console_snapshot()); }

class SnapshotKeyboard : public KeySource {
public:
    explicit SnapshotKeyboard(std::vector<int> codes) : codes_(std::move(codes)) {}
    int next_key_code() override {
        set_flush_presenter(nullptr);
        snapshots.push_back(console_snapshot());
        if (position_ >= codes_.size()) throw std::string("done");
        return codes_[position_++];
    }
    std::vector<Snapshot> snapshots;

private:
    std::vector<int> codes_;
    size_t position_ = 0;
};

// The cheapest way to move the cursor from (from_column, from_row) to
// (column, row): ESC [ r ; c H anywhere, ESC [ c G or a carriage return on the
// same row. Positions count from 1; a from_row of 0 means unknown.
size_t cursor_move_cost(int from_column, int from_row, int column, int row) {
    if (from_row == row && from_column == column) return 0;
    size_t absolute = std::to_string(row).size() + std::to_string(column).size() + 4;
    if (from_row != row) return absolute;
    if (column == 1) return 1;
    return std::min(absolute, std::to_string(column).size() + 3);
}

size_t digit_count(int n) { return std::to_string(n).size(); }

// The parameters for one colour: "93" or "41" of the terminal's own 16;
// "38;5;" and the index of the nearest of colours 16-255; "38;2;" and the
// VGA value.
size_t colour_parameters_cost(int colours, int dos_colour) {
    if (colours >= DIRECT_COLOURS) {
        Rgb value = vga_colour(dos_colour);
        return 5 + digit_count(value.red) + 1 + digit_count(value.green) + 1 + digit_count(value.blue);
    }
    if (colours >= INDEXED_COLOURS) return 5 + digit_count(nearest_indexed_colour(dos_colour));
    return 2;
}

// A change of both colours, e.g. ESC [ 9 3 ; 4 1 m, or of one of them,
// ESC [ 4 1 m: ESC [ and m around the parameters, joined by a semicolon.
size_t colour_change_cost(int from, int to, int colours) {
    bool text = from < 0 || (from & 0x8F) != (to & 0x8F), background = from < 0 || (from & 0x70) != (to & 0x70);
    size_t parameters = 0;
    if (text) parameters += colour_parameters_cost(colours, to & 0x0F);
    if (background) parameters += (text ? 1 : 0) + colour_parameters_cost(colours, (to >> 4) & 0x07);
    return 3 + parameters;
}

size_t character_cost(unsigned char c) { return c >= 32 && c < 127 ? 1 : 3; }

// The changed cells of each row, written left to right, starting from where
// the last frame left the cursor and with the colours it left in effect; a gap
// is written over when that is cheaper than moving the cursor past it.
size_t least_bytes(const Snapshot& before, const Snapshot& after, int& attribute, int colours) {
    size_t total = 0;
    int at_column = before.column, at_row = before.row;  // 1-based
    for (int r = 0; r < SCREEN_ROWS; ++r) {
        for (int c = 0; c < SCREEN_COLUMNS; ++c) {
            const ScreenCell& now = after.cells[r][c];
            const ScreenCell& was = before.cells[r][c];
            if (now.character == was.character && now.attribute == was.attribute) continue;
            if (at_row != r + 1 || at_column != c + 1) {
                size_t jump = cursor_move_cost(at_column, at_row, c + 1, r + 1);
                size_t fill = 0;
                bool can_fill = at_row == r + 1 && at_column < c + 1;
                for (int g = at_column - 1; can_fill && g < c; ++g) {
                    if (after.cells[r][g].attribute != attribute) can_fill = false;
                    fill += character_cost(after.cells[r][g].character);
                }
                total += can_fill ? std::min(jump, fill) : jump;
            }
            if (now.attribute != attribute) total += colour_change_cost(attribute, now.attribute, colours);
            attribute = now.attribute;
            total += character_cost(now.character);
            at_row = r + 1;
            at_column = c + 2;
            if (at_column > SCREEN_COLUMNS) at_row = 0;  // past the last column the position is unknown
        }
    }
    return total + cursor_move_cost(at_column, at_row, after.column, after.row);
}

// The least for a frame drawn on a screen of unknown content: the
// colours set (8 bytes), the screen cleared in them (ESC [ H ESC [ 2 J, 7
// bytes, the cursor then at the top left), and every cell that is not a blank
// of that background written as above. The colours cleared in are the
// cheapest of all. The switches into the full-screen mode and the mouse
// reports the program asks for are not counted.
size_t least_bytes_from_unknown(const Snapshot& first, int& attribute_left, int colours) {
    constexpr size_t CLEAR_FROM_HOME = 7;
    size_t least = SIZE_MAX;
    for (int clear_attribute = 0; clear_attribute < 128; ++clear_attribute) {
        Snapshot cleared = first;
        cleared.column = cleared.row = 1;
        for (auto& row : cleared.cells)
            for (ScreenCell& cell : row)
                if (cell.character != ' ' || (cell.attribute & 0x70) != (clear_attribute & 0x70))
                    cell = ScreenCell{' ', static_cast<unsigned char>(clear_attribute)};
        int attribute = clear_attribute;
        size_t bytes = colour_change_cost(-1, clear_attribute, colours) + CLEAR_FROM_HOME +
                       least_bytes(cleared, first, attribute, colours);
        if (bytes < least) {
            least = bytes;
            attribute_left = attribute;
        }
    }
    return least;
}

// The least for the first frame: each screen shown before the first key (the
// wait screen), then the screen the first key is read on (the chooser).
size_t least_first_frame_bytes(const std::vector<Snapshot>& shown, int colours) {
    if (shown.empty()) return 0;
    int attribute = -1;
    size_t total = least_bytes_from_unknown(shown[0], attribute, colours);
    for (size_t k = 1; k < shown.size(); ++k) total += least_bytes(shown[k - 1], shown[k], attribute, colours);
    return total;
}

// A key press in both forms: the terminal's bytes and the console's codes.
struct Key {
    std::string terminal;
    std::vector<int> codes;
};
const Key ENTER{"\r", {13}};
const Key ESC{"\x1b", {27}};
const Key TAB{"\t", {9}};
const Key DOWN{"\x1b[B", {0, 80}};
const Key NO{"N", {'N'}};

// Runs the keys on the in-memory console and gives the least bytes for each
// key, and those of the first frame.
std::vector<size_t> least_bytes_per_key(const std::vector<Key>& keys, const std::string& directory, int colours,
                                        size_t* first_frame = nullptr) {
    std::vector<int> codes;
    std::vector<size_t> first_code;
    for (const Key& key : keys) {
        first_code.push_back(codes.size());
        codes.insert(codes.end(), key.codes.begin(), key.codes.end());
    }
    first_code.push_back(codes.size());
    char previous[4096];
    if (getcwd(previous, sizeof previous) == nullptr || chdir(directory.c_str()) != 0) return {};
    SnapshotKeyboard keyboard(codes);
    use_key_source(&keyboard);
    reset_console();
    flushed_before_first_key.clear();
    set_flush_presenter(snapshot_flushed_screen);
    try {
        main_menu();
    } catch (const std::string&) {
    }
    use_key_source(nullptr);
    if (chdir(previous) != 0) return {};
    if (first_frame != nullptr && !keyboard.snapshots.empty()) {
        std::vector<Snapshot> shown = flushed_before_first_key;
        shown.push_back(keyboard.snapshots[0]);
        *first_frame = least_first_frame_bytes(shown, colours);
    }
    std::vector<size_t> least;
    int attribute = -1;  // the colours in effect: unknown before the first frame
    for (size_t k = 0; k < keys.size(); ++k) {
        size_t before = first_code[k], after = first_code[k + 1];
        least.push_back(after < keyboard.snapshots.size() && before < keyboard.snapshots.size()
                            ? least_bytes(keyboard.snapshots[before], keyboard.snapshots[after], attribute, colours)
                            : 0);
    }
    return least;
}

// ---------------------------------------------------------------- the runs

std::string make_demo(const std::string& generator) {
    char pattern[] = "/tmp/vordalin-bench-XXXXXX";
    std::string directory = mkdtemp(pattern);
    std::string command = generator + " " + directory + " >/dev/null";
    if (std::system(command.c_str()) != 0) {
        std::fprintf(stderr, "the demo generator failed\n");
        std::exit(1);
    }
    return directory;
}

void remove_directory(const std::string& directory) {
    std::string command = "rm -rf " + directory;
    if (std::system(command.c_str()) != 0) {}
}

struct Figures {
    std::map<std::string, std::vector<double>> values;
    void add(const std::string& name, double value) { values[name].push_back(value); }
    double get(const std::string& name) const {
        auto found = values.find(name);
        return found == values.end() ? 0 : median(found->second);
    }
};

std::vector<Key> repeat(const Key& key, int times) { return std::vector<Key>(static_cast<size_t>(times), key); }

struct Measured {
    std::vector<Key> keys;
    std::vector<Burst> bursts;
};

// Presses each key in turn; the first burst is the start-up frame. With the
// keyboard enhancement protocol the terminal sends Esc in its form, and the
// program must have pushed its flag and popped it at the end.
Measured run_session(const std::string& program, const std::string& directory, const std::vector<Key>& keys,
                     const char* colours, bool has_keyboard_protocol = false) {
    Measured measured;
    measured.keys = keys;
    Session session = spawn({program}, directory, colours, has_keyboard_protocol);
    measured.bursts.push_back(collect(session, session.started, 300, "CHOOSE A SQUADRON"));
    for (const Key& key : keys) {
        bool esc = key.terminal == ESC.terminal;
        const std::string sent = esc && has_keyboard_protocol ? "\x1b[27u" : key.terminal;
        measured.bursts.push_back(press(session, sent, esc ? 250 : 150));
    }
    measured.bursts.push_back(Burst{static_cast<size_t>(finish(session)), 0, 0});
    bool pushed = session.screen_bytes.find(KEYBOARD_FLAGS_PUSH) != std::string::npos;
    bool popped = session.screen_bytes.find(KEYBOARD_FLAGS_POP) != std::string::npos;
    if (pushed != has_keyboard_protocol || popped != has_keyboard_protocol)
        std::fprintf(stderr, "the keyboard enhancement flag was %s pushed and %s popped\n", pushed ? "" : "not",
                     popped ? "" : "not");
    return measured;
}

void record_moves(Figures& figures, const std::string& name, const Measured& measured,
                  const std::vector<size_t>& least, size_t from, size_t count) {
    for (size_t k = from; k < from + count && k < least.size(); ++k) {
        const Burst& burst = measured.bursts[k + 1];
        figures.add(name + " bytes", static_cast<double>(burst.bytes));
        figures.add(name + " least", static_cast<double>(least[k]));
        figures.add(name + " latency", burst.last_ms);
    }
}

void print_move(const Figures& figures, const std::string& name) {
    double bytes = figures.get(name + " bytes"), least = figures.get(name + " least");
    std::printf("  %-34s %6.0f bytes  least %5.0f  ratio %5.2fx  key to last byte %6.2f ms\n", name.c_str(), bytes,
                least, least > 0 ? bytes / least : 0.0, figures.get(name + " latency"));
}

void measure_other_menu(const char* tool, int runs, const Figures& ours) {
    std::string where = std::string("command -v ") + tool + " >/dev/null 2>&1";
    if (std::system(where.c_str()) != 0) {
        std::printf("  %s: not installed, not measured\n", tool);
        return;
    }
    Figures figures;
    for (int run = 0; run < runs; ++run) {
        Session session = spawn({tool, "--menu", "Choose", "15", "40", "5", "1", "one", "2", "two", "3", "three",
                                 "4", "four", "5", "five"},
                                "/tmp");
        Burst first = collect(session, session.started, 300, "five");
        figures.add("first", first.last_ms);
        // Their keys are the terminal description's: in keypad mode Down is ESC O B.
        for (int i = 0; i < 4; ++i) figures.add("move", static_cast<double>(press(session, "\x1bOB").bytes));
        // They wait a second or half a second before taking Esc alone: wait for their answer.
        Burst esc = press(session, ESC.terminal, 300, "\x1b");
        figures.add("esc", esc.first_ms);
        finish(session);
    }
    std::printf("  %-10s first frame %6.2f ms, %5.0f bytes per highlight move, acts on Esc after %7.1f ms\n", tool,
                figures.get("first"), figures.get("move"), figures.get("esc"));
    auto ratio = [](double theirs, double mine) { return mine > 0 ? theirs / mine : 0.0; };
    std::printf("  %-10s against VORDALIN: first frame %.2fx, bytes per highlight move %.2fx, Esc %.1fx\n", "",
                ratio(figures.get("first"), ours.get("first frame")),
                ratio(figures.get("move"), ours.get("main-menu highlight move bytes")),
                ratio(figures.get("esc"), ours.get("esc")));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: vordalin_bench PROGRAM DEMO_GENERATOR [RUNS]\n");
        return 2;
    }
    std::string program = argv[1], generator = argv[2];
    if (program.find('/') != std::string::npos && program[0] != '/') {
        char here[4096];
        if (getcwd(here, sizeof here) != nullptr) program = std::string(here) + "/" + program;
    }
    int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5;

    // Main menu: eight highlight moves, then Esc (QUIT and the save question), then N.
    std::vector<Key> menu_keys{ENTER};
    for (const Key& key : repeat(DOWN, 8)) menu_keys.push_back(key);
    menu_keys.push_back(ESC);
    menu_keys.push_back(NO);
    // Roster browser: six moves within a row, six from row to row; then the supply form.
    std::vector<Key> form_keys{ENTER, ENTER, ENTER};
    for (const Key& key : repeat(TAB, 6)) form_keys.push_back(key);
    for (const Key& key : repeat(DOWN, 6)) form_keys.push_back(key);
    for (const Key& key : {ESC, ESC, DOWN, ENTER, DOWN, ENTER}) form_keys.push_back(key);
    for (const Key& key : repeat(DOWN, 6)) form_keys.push_back(key);
    for (const Key& key : {ESC, ESC, ESC, NO}) form_keys.push_back(key);

    Figures sixteen_colours;
    for (const ColourMode& mode : COLOUR_MODES) {
        Figures figures;
        for (int run = 0; run < runs; ++run) {
            std::string directory = make_demo(generator);
            size_t least_first = 0;
            std::vector<size_t> least_menu = least_bytes_per_key(menu_keys, directory, mode.colours, &least_first);
            Measured menu = run_session(program, directory, menu_keys, mode.setting);
            figures.add("first frame", menu.bursts[0].last_ms);
            figures.add("first frame bytes", static_cast<double>(menu.bursts[0].bytes));
            figures.add("first frame least", static_cast<double>(least_first));
            record_moves(figures, "main-menu highlight move", menu, least_menu, 1, 8);
            figures.add("esc", menu.bursts[10].first_ms);
            figures.add("peak memory", static_cast<double>(menu.bursts.back().bytes));
            remove_directory(directory);

            if (mode.colours == 16) {
                directory = make_demo(generator);
                Measured enhanced = run_session(program, directory, menu_keys, mode.setting, true);
                figures.add("first frame, enhanced keys", enhanced.bursts[0].last_ms);
                figures.add("esc, enhanced keys", enhanced.bursts[10].first_ms);
                remove_directory(directory);
            }

            directory = make_demo(generator);
            std::vector<size_t> least_forms = least_bytes_per_key(form_keys, directory, mode.colours);
            Measured forms = run_session(program, directory, form_keys, mode.setting);
            record_moves(figures, "roster move within a row", forms, least_forms, 3, 6);
            record_moves(figures, "roster move from row to row", forms, least_forms, 9, 6);
            record_moves(figures, "supply-form move", forms, least_forms, 21, 6);
            figures.add("peak memory", static_cast<double>(forms.bursts.back().bytes));
            remove_directory(directory);
        }

        std::printf("VORDALIN in an 80x25 pseudo-terminal (TERM=xterm-256color, VORDALIN_COLOURS=%s), medians of %d runs\n",
                    mode.setting, runs);
        std::printf("  %-34s %6.2f ms\n", "start to chooser fully drawn", figures.get("first frame"));
        double first_bytes = figures.get("first frame bytes"), first_least = figures.get("first frame least");
        std::printf("  %-34s %6.0f bytes  least %5.0f  ratio %5.2fx  (the least counts no mode switches)\n",
                    "first frame (wait screen, chooser)", first_bytes, first_least,
                    first_least > 0 ? first_bytes / first_least : 0.0);
        print_move(figures, "main-menu highlight move");
        print_move(figures, "roster move within a row");
        print_move(figures, "roster move from row to row");
        print_move(figures, "supply-form move");
        std::printf("  %-34s %6.2f ms  (the pause after a lone Esc: 20 ms)\n", "Esc to the program acting on it",
                    figures.get("esc"));
        std::printf("  %-34s %6.0f KiB\n", "peak memory (max RSS)", figures.get("peak memory"));
        if (mode.colours == 16) {
            std::printf("With the keyboard enhancement protocol (the pseudo-terminal answers its question):\n");
            std::printf("  %-34s %6.2f ms\n", "start to chooser fully drawn", figures.get("first frame, enhanced keys"));
            std::printf("  %-34s %6.2f ms  (Esc sent as ESC [ 27 u)\n", "Esc to the program acting on it",
                        figures.get("esc, enhanced keys"));
        }
        if (mode.colours == 16) sixteen_colours = figures;
    }
    std::printf("Other menu programs, same pseudo-terminal:\n");
    measure_other_menu("dialog", runs, sixteen_colours);
    measure_other_menu("whiptail", runs, sixteen_colours);
    return 0;
}
