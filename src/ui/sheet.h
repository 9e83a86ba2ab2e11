#pragma once

class QDialog;
class QWidget;

// A dialog shown as a sheet of the window: no frame or title bar of its own, hanging from
// the top of the window's content, moving with the window, and modal to that window alone.
namespace Sheet {

void present(QDialog* dialog, QWidget* window);
// The edge a frameless sheet draws around itself, so that it stands out from the window.
void paintEdge(QWidget* sheet);

} // namespace Sheet
