#pragma once

#include_next <fcntl.h>

// fcntl(2): the path of the file a descriptor refers to, into a buffer of MAXPATHLEN bytes.
#define F_GETPATH 50
