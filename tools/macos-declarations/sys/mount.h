/*
 * Declares the macOS mount table record and the calls that fill it. The library writes straight
 * into this struct, so the order, widths and array sizes of the fields must stay as they are.
 */
#pragma once

// statfs(2) and getmntinfo(3), the 64-bit layout.
#include <stdint.h>
#include <sys/param.h>
#include <sys/types.h>

#define MFSTYPENAMELEN 16

#define MNT_WAIT 1
#define MNT_NOWAIT 2

struct statfs {
    uint32_t f_bsize;
    int32_t f_iosize;
    // Block counts are in units of f_bsize, not of f_iosize.
    uint64_t f_blocks;
    uint64_t f_bfree;
    uint64_t f_bavail;
    uint64_t f_files;
    uint64_t f_ffree;
    struct {
        int32_t val[2];
    } f_fsid;
    uid_t f_owner;
    uint32_t f_type;
    uint32_t f_flags;
    uint32_t f_fssubtype;
    char f_fstypename[MFSTYPENAMELEN];
    char f_mntonname[MAXPATHLEN];
    char f_mntfromname[MAXPATHLEN];
    uint32_t f_flags_ext;
    uint32_t f_reserved[7];
};

extern "C" {
int statfs(const char* path, struct statfs* buf);
int fstatfs(int fd, struct statfs* buf);
// Points *mntbufp at an array the library owns, so callers must not free it.
int getmntinfo(struct statfs** mntbufp, int flags);
}
