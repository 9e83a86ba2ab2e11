#pragma once

class QFrame;
class QWidget;

// The hairline between two parts of a view, drawn in the palette's mid tone so that it follows
// the window from light to dark.
QFrame* horizontalDivider(QWidget* parent);
