#pragma once

#include <string>
#include <string_view>

// `utf8` in GBK, for the characters that the translations use; any other character becomes '?'.
// The bytes are the same in GB2312 and GB18030.
std::string utf8_to_gbk(std::string_view utf8);
