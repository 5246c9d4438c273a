// The pictures of the main window, drawn here with QPainter: the eleven
// tool-bar images (48 x 48), the four compile lamps (40 x 20) and the two
// gutter marks of the line-mark list.
#pragma once

#include <QPixmap>

namespace tivora {

inline constexpr int WERKZEUGBILDER = 11;

// Tool-bar image 0..10: new, open, save, device, compile, programmer,
// compile and program, debugger, settings, keyword help, quit.
QPixmap Werkzeugbild(int nr);

// Lamp 1 grey, 2 yellow, 3 green, 4 red.
QPixmap Lampenbild(int code);

// Gutter mark 0: an empty line that can be marked; 1: a marked stop point.
QPixmap Randmarke(int bild);

}  // namespace tivora
