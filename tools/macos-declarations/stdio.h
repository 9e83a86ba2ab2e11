#pragma once

#include_next <stdio.h>

// rename(2): renames without replacing an existing `to` (RENAME_EXCL) or swaps the two.
#define RENAME_SWAP 0x00000002
#define RENAME_EXCL 0x00000004

extern "C" int renameatx_np(int fromfd, const char* from, int tofd, const char* to,
                            unsigned int flags);
