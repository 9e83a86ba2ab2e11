#pragma once

#include <QCollator>

// The order in which names are shown to the user.
namespace NameOrder {

// The user's locale, ignoring letter case. The C locale, the default of containers and of
// many servers, orders only by code point ("Zulu" before "Ärger"), so there the
// language-neutral Unicode collation serves instead.
QCollator collator();

} // namespace NameOrder
