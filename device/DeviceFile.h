#pragma once
// The stand-in's ordinary file streams. On the tablet these come straight from
// the C library's fopen; here too, except that a stream opened for writing
// while file faults are set (device::SetFileFaults) meets them, so that a
// test can fail its writes and the flush at its close.

#include <cstdio>

/// fopen(path, mode): the stream, or null with errno set.
FILE* fopenDevice(const char* path, const char* mode);
