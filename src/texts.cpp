#include "texts.hpp"

#include <algorithm>
#include <cctype>

namespace {

bool starts_with_ignoring_case(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::toupper(static_cast<unsigned char>(a)) ==
                      std::toupper(static_cast<unsigned char>(b));
           });
}

}  // namespace

bool locale_wants_utf8(bool terminal, std::string_view codeset)
{
    // glibc names the family GB2312, GBK and GB18030; other systems also say EUC-CN or CP936.
    const bool gb_family = starts_with_ignoring_case(codeset, "GB") ||
                           starts_with_ignoring_case(codeset, "EUC-CN") ||
                           starts_with_ignoring_case(codeset, "CP936");
    return terminal && !gb_family;
}

bool code_page_wants_utf8(bool console, unsigned code_page)
{
    return console && code_page == 65001;
}
