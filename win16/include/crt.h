// The C run-time pieces the program uses, with the semantics of the 16-bit
// library it was built with: a reproducible rand, a clock that counts from
// the start of the program, time from the host's calendar, and binary files.
//
// They live in a namespace of their own so that they never meet the host's
// C library; the program sees them under their usual names.
//
// Files are plain files only: a name that is a directory, a pipe or a device
// opens as a file the program may not use (EACCES), and no call ever waits
// for another program. A file call that fails sets errno.
#pragma once

#include <cstdarg>
#include <cstddef>

// errno and its codes (ENOENT, EACCES, EEXIST, EMFILE, ELOOP) are the
// host's; the program compares them by name only, never by number.
#include <cerrno>

namespace win16::crt {

// rand: next = next * 1103515245 + 12345 (32-bit), result (next / 65536) % 32768.
int rand();
void srand(unsigned int seed);

// clock counts milliseconds since the program started.
typedef long clock_t;
#define CLK_TCK 1000.0
clock_t clock();

typedef long time_t;
time_t time(time_t* out);

struct File;
typedef File FILE;
// Modes "r", "w", "a", each with an optional "+"; every file is binary, with
// or without "b". A file is opened for writing only under its own name,
// never through a symbolic link (ELOOP). A new file gets the permissions the
// user's umask leaves.
// NULL with errno EMFILE when the program already has 15 files open.
FILE* fopen(const char* name, const char* mode);
// The sharing modes of _fsopen.
#define SH_DENYRW 0x10 // others may neither read nor write the file
#define SH_DENYWR 0x20 // others may read it, not write it
#define SH_DENYNO 0x40 // others may do both
// fopen with file sharing: the file is locked as `share` says until it is
// closed (SH_DENYRW: no other _fsopen of the file; SH_DENYWR: other readers
// only). Another program's lock is waited for a few seconds, then the file
// is refused (NULL, errno EACCES). The file locked is the one the name names
// once the lock is taken. A mode that empties the file ("w") takes no lock
// (EINVAL), since it would empty the file before the lock is had. Where the
// file system keeps no locks, the file is opened without one.
FILE* _fsopen(const char* name, const char* mode, int share);
size_t fread(void* buffer, size_t size, size_t count, FILE* fp);
size_t fwrite(const void* buffer, size_t size, size_t count, FILE* fp);
// Nonzero once a read or write of the file has failed.
int ferror(FILE* fp);
int fflush(FILE* fp);
// Back to the start of the file, between a read and a write as between any two.
void rewind(FILE* fp);
int fclose(FILE* fp);
int fileno(FILE* fp);
// Writes what the system holds of the file to the disk (DOS function 68h).
int _commit(int handle);
// Gives the file `from` the name `to`, replacing a file of that name in one
// step, then writes the directory of `to` to the disk, so that the new name
// outlasts a power cut.
int rename(const char* from, const char* to);
// rename where no file has the name `to` yet: -1 with errno EEXIST, and
// `from` keeps its name, where one has. On a file system that cannot tell
// (no links), as rename.
int _renamenew(const char* from, const char* to);
// _renamenew that leaves the directory to reach the disk in the system's own
// time: for a file that a power cut may take without anything being lost.
int _renamenew_unsynced(const char* from, const char* to);
int remove(const char* name);

// A temporary file (the counterpart of DOS function 5Ah) made in the current
// directory under a name no file had, "~W16" and four letters or digits and
// ".TMP", opened for reading and writing. It is always a new file, never a
// file or link that was already there, and it is held locked for as long as
// it is open, so that _rmtmp knows it is in use. Its name goes to `name`,
// which has room for 13 bytes. NULL, with errno, when none can be made.
FILE* _fcreattemp(char* name);
// Removes from the current directory the temporary files of this user that
// no program holds open any more: those left by a run that ended before it
// closed them. The file of a program that is writing one is never touched.
// Returns how many were removed.
int _rmtmp();
// Gives the file `to` the permissions (read, write and execute bits only),
// the owner and the group of the file `from`. 0 when all three are as
// `from` has them; -1 when any could not be given (errno tells why).
int _fcopyattr(FILE* to, FILE* from);

int sprintf(char* buffer, const char* format, ...);
int vsprintf(char* buffer, const char* format, va_list args);
double atof(const char* text);
int atoi(const char* text);

void* memset(void* dst, int value, size_t count);
void* memcpy(void* dst, const void* src, size_t count);
size_t strlen(const char* s);
char* strcpy(char* dst, const char* src);
char* strncpy(char* dst, const char* src, size_t count);

} // namespace win16::crt

using namespace win16::crt;
