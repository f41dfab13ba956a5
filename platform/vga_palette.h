// The VGA's text-mode palette: the colour values that DOS colours 0-15 show
// as, for the presenters that draw with colour values (a terminal that takes
// 24-bit colour, the browser page's canvas).
#pragma once

struct Rgb {
    int red, green, blue;
};

// The VGA palette's value of DOS colour 0-15.
Rgb vga_colour(int dos_colour);
