#include "picture.hpp"

#include <ostream>

// A stand-in until the picture is drawn.
void drop_picture::start_file(std::string) {}
void drop_picture::add(long long, double, double, const charge_result&) {}
void write_picture(std::ostream& out, const drop_picture&, const drop_tally&, language)
{
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10 10\"/>\n";
}
