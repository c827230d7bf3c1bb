#include "ats/font_file_stream.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <unordered_map>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::ats {
namespace {

// FreeType reads a face a few bytes at a time (a table entry, a glyph's
// metrics); one system call each costs more than the rest of opening a large
// face. Reads go through a window of the file instead.
constexpr size_t kWindowBytes = 64 * 1024;

struct OpenFile {
  explicit OpenFile(int opened) : descriptor(opened), window(kWindowBytes) {}
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  ~OpenFile() { close(descriptor); }

  const int descriptor;
  std::vector<unsigned char> window;
  unsigned long windowStart = 0;
  unsigned long windowLength = 0;  // 0: nothing read yet
};

OpenFile* openFileOf(FT_Stream stream) {
  return static_cast<OpenFile*>(stream->descriptor.pointer);
}

// Up to count bytes at offset straight from the file; fewer when it ends
// sooner than it did, or cannot be read.
unsigned long readFile(int descriptor, unsigned long offset, unsigned char* buffer,
                       unsigned long count) {
  unsigned long done = 0;
  while (done < count) {
    const ssize_t got =
        pread(descriptor, buffer + done, count - done, static_cast<off_t>(offset + done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    done += static_cast<unsigned long>(got);
  }
  return done;
}

// FreeType's read callback; a count of 0 asks whether offset can be sought to
// (0 when it can).
unsigned long readAt(FT_Stream stream, unsigned long offset, unsigned char* buffer,
                     unsigned long count) {
  if (count == 0) return offset <= stream->size ? 0 : 1;
  OpenFile& file = *openFileOf(stream);
  if (count >= kWindowBytes) return readFile(file.descriptor, offset, buffer, count);
  const bool inWindow = file.windowLength != 0 && offset >= file.windowStart &&
                        offset - file.windowStart + count <= file.windowLength;
  if (!inWindow) {
    file.windowStart = offset;
    file.windowLength = readFile(file.descriptor, offset, file.window.data(), kWindowBytes);
  }
  const unsigned long skip = offset - file.windowStart;
  if (file.windowLength <= skip) return 0;
  const unsigned long copied = std::min<unsigned long>(count, file.windowLength - skip);
  std::memcpy(buffer, file.window.data() + skip, copied);
  return copied;
}

void closeStream(FT_Stream stream) {
  delete openFileOf(stream);
  delete stream;
}

// The bytes of a file read whole, shared by whoever reads it while they are
// held: every face of a collection reads the same, possibly large, file. A
// file changed since (another time or size) is read again.
struct FileVersion {
  time_t seconds;
  long nanoseconds;
  off_t size;
  bool operator==(const FileVersion& other) const {
    return seconds == other.seconds && nanoseconds == other.nanoseconds && size == other.size;
  }
};

struct SharedFile {
  FileVersion version;
  std::weak_ptr<const std::string> bytes;
};

struct SharedFiles {
  std::mutex mutex;
  std::unordered_map<std::string, SharedFile> files;
};

}  // namespace

FT_Stream openFileStream(const std::string& path) {
  const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return nullptr;
  struct stat status {};
  if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    close(descriptor);
    return nullptr;
  }
  std::unique_ptr<OpenFile> file;
  try {
    file = std::make_unique<OpenFile>(descriptor);
  } catch (...) {
    close(descriptor);
    throw;
  }
  auto* stream = new FT_StreamRec{};
  stream->size = static_cast<unsigned long>(status.st_size);
  stream->descriptor.pointer = file.release();
  stream->read = readAt;
  stream->close = closeStream;
  return stream;
}

std::shared_ptr<const std::string> readFontFile(const std::string& path) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) return nullptr;
  const FileVersion version{status.st_mtim.tv_sec, status.st_mtim.tv_nsec, status.st_size};
  static auto* const shared = new SharedFiles;  // for good: faces may outlive statics
  {
    std::lock_guard<std::mutex> lock(shared->mutex);
    auto found = shared->files.find(path);
    if (found != shared->files.end() && found->second.version == version) {
      if (auto bytes = found->second.bytes.lock()) return bytes;
    }
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) return nullptr;
  auto bytes = std::make_shared<std::string>(std::istreambuf_iterator<char>(file),
                                             std::istreambuf_iterator<char>());
  if (file.bad()) return nullptr;
  std::lock_guard<std::mutex> lock(shared->mutex);
  for (auto entry = shared->files.begin(); entry != shared->files.end();) {
    entry = entry->second.bytes.expired() ? shared->files.erase(entry) : std::next(entry);
  }
  shared->files[path] = SharedFile{version, bytes};
  return bytes;
}

}  // namespace platform::ats
