#pragma once
// Counts the C library reads (fread) of one file while a counter lives, by
// standing in front of the C library's fread in the test executable (the
// call is passed on unchanged). Reads are matched by the file the stream's
// descriptor has open, so a test can count exactly the reads a loader makes
// of its data file. One counter at a time.

#include <cstddef>
#include <string>

namespace bvtest {

class FileReadCounter {
public:
    /// Starts counting the reads of path (an existing file).
    explicit FileReadCounter(const std::string& path);
    ~FileReadCounter();
    FileReadCounter(const FileReadCounter&) = delete;
    FileReadCounter& operator=(const FileReadCounter&) = delete;

    /// fread calls on the file so far.
    int Count() const { return m_count; }
    /// Bytes those calls returned.
    size_t Bytes() const { return m_bytes; }
    void Reset()
    {
        m_count = 0;
        m_bytes = 0;
    }

private:
    friend struct FileReadHook;
    std::string m_path;
    int m_count;
    size_t m_bytes;
};

}  // namespace bvtest
