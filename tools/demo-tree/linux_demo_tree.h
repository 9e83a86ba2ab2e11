#pragma once

#include "tree_writer.h"

// Writes the Linux desktop of the demo tree below the writer's root: the system folders with
// the applications' own files and a dpkg database that knows the packages, and the demo Home
// with what the applications left behind and what all of them share.
namespace LinuxDemoTree {

// The number of applications the tree installs.
int write(TreeWriter& writer);

} // namespace LinuxDemoTree
