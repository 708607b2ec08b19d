#pragma once

#include "app/platform.h"
#include "kt/printout.h"

#include <string>
#include <vector>

namespace quenlith {

struct Quenlith;

// Carries out a printout on a printer that has begun its document: lines whose text runs
// past a column or the right edge continue on the next line, a full page goes on to the
// next. Every page starts with `heading` and, when `footer` is given, ends with it at the
// left and "page N of M" at the right. False when the printer failed (it is not ended then).
bool printOps(Printer& printer, const std::vector<PrintOp>& ops,
              const std::vector<PrintOp>& heading = {}, const std::string& footer = {});

// PrintFile: prints the sample as last stored on the printer the user chooses.
void printFile(Quenlith& q);

} // namespace quenlith
