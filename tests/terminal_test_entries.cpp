#include "terminal_test_entries.h"

#include "platform/curses/colours.h"

// Terminfo sequences as the usual 256-colour terminal entry has them.
TerminalCodes sixteen_colour_codes() {
    TerminalCodes codes;
    codes.clear = "\x1b[H\x1b[2J";
    codes.cup = "\x1b[%i%p1%d;%p2%dH";
    codes.hpa = "\x1b[%i%p1%dG";
    codes.cuf = "\x1b[%p1%dC";
    codes.cub = "\x1b[%p1%dD";
    codes.cr = "\r";
    codes.sgr0 = "\x1b(B\x1b[m";
    codes.sgr = "%?%p9%t\x1b(0%e\x1b(B%;\x1b[0%?%p6%t;1%;%?%p5%t;2%;%?%p2%t;4%;%?%p1%p3%|%t;7%;%?%p4%t;5%;%?%p7%t;8%;m";
    codes.bold = "\x1b[1m";
    codes.blink = "\x1b[5m";
    codes.rev = "\x1b[7m";
    codes.smso = "\x1b[7m";
    codes.smul = "\x1b[4m";
    codes.setaf = "\x1b[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m";
    codes.setab = "\x1b[%?%p1%{8}%<%t4%p1%d%e%p1%{16}%<%t10%p1%{8}%-%d%e48;5;%p1%d%;m";
    codes.smam = "\x1b[?7h";
    codes.rmam = "\x1b[?7l";
    codes.smir = "\x1b[4h";
    codes.rmir = "\x1b[4l";
    codes.am = true;
    codes.bce = true;
    codes.colours = 16;
    codes.utf8 = true;
    return codes;
}

// A terminal multiplexer's 8-colour entry: no margin switch, but insert mode;
// clearing in its own colours.
TerminalCodes eight_colour_codes() {
    TerminalCodes codes = sixteen_colour_codes();
    codes.sgr0 = "\x1b[m\017";
    codes.sgr = "\x1b[0%?%p6%t;1%;%?%p1%t;3%;%?%p2%t;4%;%?%p3%t;7%;%?%p4%t;5%;%?%p5%t;2%;m%?%p9%t\016%e\017%;";
    codes.setaf = "\x1b[3%p1%dm";
    codes.setab = "\x1b[4%p1%dm";
    codes.smam = codes.rmam = nullptr;
    codes.bce = false;
    codes.colours = 8;
    return codes;
}

// The old DEC terminal's entry: no colours, no column move, delay marks in
// its sequences, and insert mode for the last cell.
TerminalCodes no_colour_codes() {
    TerminalCodes codes;
    codes.clear = "\x1b[H\x1b[J$<50>";
    codes.cup = "\x1b[%i%p1%d;%p2%dH$<5>";
    codes.cuf = "\x1b[%p1%dC";
    codes.cub = "\x1b[%p1%dD";
    codes.cr = "\r";
    codes.sgr0 = "\x1b[m\x1b(B$<2>";
    codes.sgr = "\x1b[0%?%p6%t;1%;%?%p2%t;4%;%?%p4%t;5%;%?%p1%p3%|%t;7%;m%?%p9%t\x1b(0%e\x1b(B%;$<2>";
    codes.bold = "\x1b[1m$<2>";
    codes.blink = "\x1b[5m$<2>";
    codes.rev = "\x1b[7m$<2>";
    codes.smso = "\x1b[7m$<2>";
    codes.smul = "\x1b[4m$<2>";
    codes.smir = "\x1b[4h";
    codes.rmir = "\x1b[4l";
    codes.am = true;
    codes.colours = 0;
    codes.utf8 = false;
    return codes;
}

// Without sgr and without reverse video: the highlight falls to standout.
TerminalCodes standout_only_codes() {
    TerminalCodes codes = no_colour_codes();
    codes.sgr = nullptr;
    codes.rev = nullptr;
    codes.smso = "\x1b[4m";  // shown as underline by the model: any mark will do, as long as it is there
    codes.am = false;
    codes.utf8 = true;
    return codes;
}

// The same entry where the DOS colours are drawn as the nearest of colours
// 16-255, or in 24-bit colour.
TerminalCodes codes_with_colours(int colours, bool back_colour_erase, bool utf8) {
    TerminalCodes codes = sixteen_colour_codes();
    codes.colours = colours;
    codes.bce = back_colour_erase;
    codes.utf8 = utf8;
    return codes;
}

