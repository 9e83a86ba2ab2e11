#pragma once

#include <QString>

// A name, path or reason as one field of a tab-separated line: tab, line feed, carriage
// return and backslash become \t, \n, \r and \\, every other control character \xHH and
// the line and paragraph separators \u2028 and \u2029, so that a field never splits a line
// and never reaches a terminal as an escape sequence. Reading the escapes back gives the
// text again.
QString escapedField(const QString& text);
