#pragma once

#include "console/file_system.hpp"

namespace vek {

// Closes a descriptor the file system opened, whatever way the caller leaves.
class OpenDescriptor {
  public:
    OpenDescriptor(FileSystem& fileSystem, int descriptor)
        : fileSystem_(fileSystem), descriptor_(descriptor)
    {
    }
    ~OpenDescriptor() { fileSystem_.close(descriptor_); }
    OpenDescriptor(const OpenDescriptor&) = delete;
    OpenDescriptor& operator=(const OpenDescriptor&) = delete;
    int get() const { return descriptor_; }

  private:
    FileSystem& fileSystem_;
    int descriptor_;
};

}  // namespace vek
