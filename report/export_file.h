// The export of every place to "data.txt" in the current directory, one line per place:
//
//   postcode as 4 digits, blank, 3-character state abbreviation, blank, name, CR LF
//
// e.g. "0800  NT DARWIN\r\n". No header, no trailer. The lines go into a new file beside
// data.txt, which takes its place (with its mode) only once every line is written and the file
// is closed (FileReplacement): an export that fails leaves the data.txt that was there as it
// was, except where FileReplacement can only write it in place. Writes go through a buffer; the
// first failed write is noticed at the check after the current line, after which nothing more goes
// into the file and the run is to end with status
// 1. A close that fails counts as a failed write.
#ifndef NORV_REPORT_EXPORT_FILE_H_
#define NORV_REPORT_EXPORT_FILE_H_

#include <cstddef>
#include <string_view>

#include "console/console.h"
#include "io/file_replacement.h"
#include "io/write_all.h"
#include "placestore/place_reader.h"

namespace norv {

inline constexpr char ExportFileName[] = "data.txt";

// What the export shows: the announcement before the first line, its end, and its failures.
inline constexpr char ExportSendingText[] = "Sending all data to data.txt";
inline constexpr char ExportDoneText[] = "Done!";
inline constexpr char ExportCannotCreateText[] = "Cannot create data.txt";
inline constexpr char ExportWriteFailedText[] = "Error writing file";

class ExportFile {
 public:
  // `write` and `close` are the system calls the file is written and closed with; tests hand
  // in their own.
  explicit ExportFile(Console& console, WriteCall write = nullptr, CloseCall close = nullptr)
      : console_(console), write_(write), file_(close) {}
  ExportFile(const ExportFile&) = delete;
  ExportFile& operator=(const ExportFile&) = delete;

  // Each step returns whether the export goes on (the last one: whether it succeeded). After
  // false the failure is shown, the file is closed and the run is to end with
  // RunFailedStatus.
  //
  // Creates the file and announces the export, handing the announcement on to the display at
  // once; for a pipe, then waits for its reader. Or shows "Cannot create data.txt" (a data.txt
  // that cannot be written, a folder that takes no new file that data.txt is not in).
  [[nodiscard]] bool StartExport();
  // One line for `record`; shows "Error writing file" once a write has failed.
  [[nodiscard]] bool ExportPlace(const PlaceRecord& record);
  // Writes out what is left, closes the file and puts it in the place of data.txt, then shows
  // "Done!", or "Error writing file" when any of that fails.
  [[nodiscard]] bool EndExport();

 private:
  static constexpr size_t BufferSize = 64 * 1024;

  void Put(std::string_view bytes);
  void WriteBuffer();
  void FailWriting();
  bool FailCreating();

  Console& console_;
  WriteCall write_;
  FileReplacement file_;
  bool failed_ = false;
  size_t used_ = 0;
  char buffer_[BufferSize];
};

}  // namespace norv

#endif  // NORV_REPORT_EXPORT_FILE_H_
