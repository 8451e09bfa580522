// The C run-time pieces the program uses, with the semantics of the 16-bit
// library it was built with: a reproducible rand, a clock that counts from
// the start of the program, time from the host's calendar, and binary files.
//
// They live in a namespace of their own so that they never meet the host's
// C library; the program sees them under their usual names.
#pragma once

#include <cstdarg>
#include <cstddef>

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
FILE* fopen(const char* name, const char* mode);
size_t fread(void* buffer, size_t size, size_t count, FILE* fp);
size_t fwrite(const void* buffer, size_t size, size_t count, FILE* fp);
int fflush(FILE* fp);
int fclose(FILE* fp);
int fileno(FILE* fp);
// Writes what the system holds of the file to the disk (DOS function 68h).
int _commit(int handle);
// Gives the file `from` the name `to`, replacing a file of that name in one step.
int rename(const char* from, const char* to);
int remove(const char* name);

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
