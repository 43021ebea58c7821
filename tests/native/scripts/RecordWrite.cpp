// Writes one record line with the stand-ins' own writer, for the shell reader's test:
//   kd_record_write KEY VALUE [KEY VALUE]...
#include <cstdio>

#include "StartRecord.h"

int main(int argc, char** argv) {
  if (argc < 3 || argc % 2 == 0) {
    std::fputs("usage: kd_record_write KEY VALUE [KEY VALUE]...\n", stderr);
    return 2;
  }
  kd::standin::RecordFields fields;
  for (int i = 1; i + 1 < argc; i += 2) fields.emplace_back(argv[i], argv[i + 1]);
  const std::string line = kd::standin::FormatStartRecord(fields);
  std::fwrite(line.data(), 1, line.size(), stdout);
  return 0;
}
