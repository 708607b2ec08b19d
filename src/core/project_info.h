#pragma once
// The project's details, set in one place (cmake/project_info.cmake) and compiled in from
// there: the About box, --version, the manual pages and the package agree.

namespace quenlith::project {

extern const char* const kName;
extern const char* const kVersion;
extern const char* const kHomepage;
extern const char* const kContact;
extern const char* const kLicenseSpdx;
extern const char* const kLicenseName;
extern const char* const kCopyright;

} // namespace quenlith::project
