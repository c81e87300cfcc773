#pragma once
// Atomic file writing. fopenAtomic gives a stream whose bytes replace the file
// at path all at once when the stream is closed with fcloseAtomic; until then
// the file keeps its old content, whatever happens to the process or the
// power. The bytes go to the temporary sibling path + ".tmp", which
// fcloseAtomic flushes, syncs to disk and renames over path, then syncs the
// folder so that the rename itself is kept.
//
// A failed folder sync is not reported: fcloseAtomic still returns 0. By then
// the rename has happened and every reader sees the new file; EOF promises
// that the file keeps its old content, which can no longer be made true. What
// the failure leaves unknown is only whether the rename survives a power loss,
// and either way the path then holds one whole file, the old or the new,
// never a mix. A retry cannot settle it either (the system may report a
// writeback error once and then call the folder clean).
//
// A stream given up with fabortAtomic, or still open at device::Reset, is
// closed and its sibling removed: the old file stays and nothing is left
// behind. A process killed mid-write may leave the sibling; the next
// fopenAtomic of the same path reuses it. One open atomic stream per path.

#include <cstdio>

/// mode must start with 'w' ("wb", "w+b" ...). Null when the sibling cannot be
/// created, the mode is not a write mode, or the path already has an open
/// atomic stream.
FILE* fopenAtomic(const char* path, const char* mode);
/// Closes the stream and commits it: 0 when the file now holds exactly the
/// bytes written, EOF when anything failed, including an earlier write on the
/// stream (the file keeps its old content).
/// EOF, and nothing closed, for a stream that fopenAtomic did not give.
int fcloseAtomic(FILE* stream);
/// Closes the stream without committing: the file keeps its old content.
/// 0, or EOF for a stream that fopenAtomic did not give.
int fabortAtomic(FILE* stream);
