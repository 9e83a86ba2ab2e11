/*
 * Declares the macOS file status record, the short names for its times and the calls that fill it.
 * Field order and widths are part of the binary interface and must not change.
 */
#pragma once

// stat(2), the 64-bit inode layout: unlike Linux, the record carries the birth time.
#include <sys/types.h>
#include <time.h>
#include <stdint.h>

struct stat {
    dev_t st_dev;
    mode_t st_mode;
    nlink_t st_nlink;
    ino_t st_ino;
    uid_t st_uid;
    gid_t st_gid;
    dev_t st_rdev;
    struct timespec st_atimespec;
    struct timespec st_mtimespec;
    struct timespec st_ctimespec;
    struct timespec st_birthtimespec;
    off_t st_size;
    blkcnt_t st_blocks;
    blksize_t st_blksize;
    uint32_t st_flags;
    uint32_t st_gen;
    int32_t st_lspare;
    int64_t st_qspare[2];
};

// Lets code that uses the portable names read whole seconds: st_mtime becomes st_mtimespec.tv_sec.
// Being macros, they replace these names everywhere after this point.
#define st_atime st_atimespec.tv_sec
#define st_mtime st_mtimespec.tv_sec
#define st_ctime st_ctimespec.tv_sec
#define st_birthtime st_birthtimespec.tv_sec

extern "C" {
int stat(const char* path, struct stat* buf);
int lstat(const char* path, struct stat* buf);
int fstat(int fildes, struct stat* buf);
int fstatat(int fd, const char* path, struct stat* buf, int flag);
}
