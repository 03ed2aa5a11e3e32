#pragma once

#include <string>

namespace host {

// What --help prints: how to play, then every option of the option table, the settings and the
// formats of the files the options read and write. Lines are at most 79 columns.
std::string helpText();
std::string versionText();  // one line, without a line break

}  // namespace host
