#pragma once
// The program's icon, for the window and the About page.

#include <QPixmap>

namespace velmoran {

// Decoded by the program's own PNG reader: Qt's would first load every image format plugin
// installed, which costs more than the rest of the window's start-up.
QPixmap ProgramIcon();

} // namespace velmoran
