// A file for a test to hand to the program (its standard output or error, say) and read back
// whole: in a folder of its own under /tmp, both removed at the end.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

class temporary_file {
  public:
    temporary_file() {
        char dir_template[] = "/tmp/loan-test-XXXXXX";
        folder_ = mkdtemp(dir_template);
        path_ = folder_ + "/file";
    }
    ~temporary_file() {
        std::remove(path_.c_str());
        rmdir(folder_.c_str());
    }
    temporary_file(const temporary_file&) = delete;
    temporary_file& operator=(const temporary_file&) = delete;

    const std::string& path() const { return path_; }
    std::string text() const {
        std::ifstream in(path_, std::ios::binary);
        std::ostringstream read;
        read << in.rdbuf();
        return read.str();
    }

  private:
    std::string folder_;
    std::string path_;
};
