#include "inputs.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "dialogue_fixtures.hpp"
#include "platform.hpp"
#include "shown_word.hpp"

namespace {

namespace fs = std::filesystem;


// A class's files in a folder of their own, the working folder while a test runs.
class class_files : public testing::Test {
protected:
    void SetUp() override
    {
        // Of this run alone: another build's tests may run beside it.
        const std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
        folder_ = fs::temp_directory_path() / ("oil_drop_" + test + "_" + std::to_string(std::random_device{}()));
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "folder");
        before_ = fs::current_path();
        fs::current_path(folder_);
    }
    void TearDown() override
    {
        fs::current_path(before_);
        fs::remove_all(folder_);
    }
    static void save(const fs::path& name, const std::string& bytes)
    {
        std::ofstream(name, std::ios::binary) << bytes;
    }
    static transcript read(const std::vector<std::string_view>& files, bool table,
                           const std::string& standard_input = "", bool summary = false)
    {
        std::istringstream in(standard_input);
        std::ostringstream out, err;
        const command given{.files = files};
        const dialogue_setting where{.in = input_from::file, .shown_in = charset::utf8,
                                     .form = table     ? output_form::table
                                             : summary ? output_form::summary
                                                       : output_form::dialogue};
        const int status = read_as_program(given, in, out, err, summary ? utf8_labels : gbk_labels,
                                           where, english);
        return {out.str(), err.str(), status};
    }

private:
    fs::path folder_, before_;
};

const std::string header = "file,line,voltage,time,electric_charge,number,electron\n";

// Each file in its own encoding, with its own lines, and no drop run on from one into the next.
TEST_F(class_files, each_file_is_read_as_if_given_alone)
{
    save("s01.txt", std::string("\xff\xfe" "2\0" "0\0" "0\0" " \0" "2\0" "0\0" "\n\0" "1\0" "5\0" "0\0", 22));
    save("s02.txt", "\xb5\xe7\xd1\xb9 \xca\xb1\xbc\xe4\n150 15 20\n");  // GBK's 电压 时间
    save(fs::path(u8"学生一.txt"), "\xef\xbb\xbf" "200 20\r\n");
    const std::string chinese = reinterpret_cast<const char*>(u8"学生一.txt");
    const transcript got = read({"s01.txt", "s02.txt", chinese}, true);
    // The table is in the character set that a text file is read in here.
    const std::string cell = shown_name(chinese, charset::utf8, charset_of(text_file_codeset()));
    EXPECT_EQ(got.out, header + "s01.txt,1,200,20,3.15867e-19,2,1.57933e-19\n" + cell +
                           ",1,200,20,3.15867e-19,2,1.57933e-19\n");
    EXPECT_EQ(got.err, "oil_drop: s01.txt:2: one reading on this line, where each line holds a drop's voltage "
                       "and its fall time; the drop was lost\n"
                       "oil_drop: s02.txt:2: 3 readings on one line; a line holds a drop's voltage and its fall "
                       "time (name the columns in a heading line, as in voltage time1 time2)\n");
    EXPECT_EQ(got.status, 1);
}

// A file that cannot be read is said with the system's reason, and the rest are still read.
TEST_F(class_files, a_file_that_cannot_be_read_is_said_and_the_others_read)
{
    save("s01.txt", "200 20\nabc\n");
    const transcript got = read({"missing.txt", "folder", "s01.txt", "-"}, false, "250.5 18.6\n");
    EXPECT_EQ(got.out, v + t + drop_200_20 + v + v + v + t +
                           results("2.82726e-19", "2", "1.41363e-19") + v);
    // Each reason taken apart: a C runtime may give them in one buffer.
    const std::string missing = std::strerror(ENOENT), folder = std::strerror(EISDIR);
    EXPECT_EQ(got.err, "oil_drop: missing.txt: " + missing + "\noil_drop: folder: " + folder +
                           "\noil_drop: s01.txt:2: not a number: abc\n");
    EXPECT_EQ(got.status, 1);
}

// A file given by name that holds no drop, and of which nothing else was said, is named so;
// standard input is not given by a name.
TEST_F(class_files, a_file_of_no_drop_is_named)
{
    const struct {
        std::string content;
        std::vector<std::string_view> files;
        std::string err;
        int status;
    } cases[] = {
        {"", {"e.txt", "s.txt"}, "oil_drop: e.txt: no drop in this file\n", 1},
        {"# 2026-12-18\n\n", {"e.txt", "s.txt"}, "oil_drop: e.txt: no drop in this file\n", 1},
        {"U/V t/s\r\n", {"s.txt", "e.txt"}, "oil_drop: e.txt: no drop in this file\n", 1},
        {"2a0\n", {"e.txt"}, "oil_drop: e.txt:1: not a number: 2a0\n", 1},
        {"", {"s.txt", "-"}, "", 0},
    };
    for (const auto& c : cases) {
        save("e.txt", c.content);
        save("s.txt", "200 20\n");
        const transcript got = read(c.files, true);
        EXPECT_EQ(got.err, c.err) << testing::PrintToString(c.content);
        EXPECT_EQ(got.status, c.status) << testing::PrintToString(c.content);
    }
}

// A write that fails is said after the file that could not be read, with its own reason.
TEST_F(class_files, a_failed_write_is_said_after_a_missing_file)
{
    failing_device device("", true);
    std::ostream out(&device);
    std::istringstream in;
    std::ostringstream err;
    const command given{.form = output_form::table, .files = {"missing.txt", "other.txt"}};
    const dialogue_setting where{.in = input_from::file, .form = output_form::table};
    EXPECT_EQ(read_as_program(given, in, out, err, gbk_labels, where, english), 1);
    const std::string missing = std::strerror(ENOENT), full = std::strerror(ENOSPC);
    EXPECT_EQ(err.str(), "oil_drop: missing.txt: " + missing +
                             "\noil_drop: write error on standard output: " + full + "\n");
}

// Each file's summary alone, under its name, and all the files' after the last. A drop with no
// whole charge is left out, as a file that holds no drop counted adds none; a line with a reading
// forgotten is no drop at all; each block counts its input's messages, a file that cannot be read
// has its own, of no drop, and all the files' counts every message.
TEST_F(class_files, each_file_has_its_summary_and_all_have_theirs)
{
    save("s01.txt", "200 20\n150\n15 250\n25\n");
    save("s02.txt", "400 50\n");
    const transcript got = read({"s01.txt", "s02.txt", "missing.txt", "-"}, false, "150 15\n", true);
    EXPECT_EQ(got.out, "文件file=s01.txt\n油滴数drops=1\n剔除数left_out=1\n提示数messages=3\n"
                       "平均电荷值mean_electron=1.57933e-19\n拟合电荷值fitted_electron=1.57933e-19\n"
                       "相对误差relative_error=1.43%\n"
                       "文件file=s02.txt\n油滴数drops=0\n剔除数left_out=1\n提示数messages=1\n"
                       "文件file=missing.txt\n油滴数drops=0\n剔除数left_out=0\n提示数messages=1\n"
                       "文件file=-\n油滴数drops=1\n剔除数left_out=0\n提示数messages=0\n"
                       "平均电荷值mean_electron=1.65471e-19\n拟合电荷值fitted_electron=1.65471e-19\n"
                       "相对误差relative_error=3.28%\n"
                       "文件数files=4\n油滴数drops=2\n剔除数left_out=2\n提示数messages=5\n"
                       "平均电荷值mean_electron=1.61702e-19\n"
                       "标准差standard_deviation=5.33018e-21\n标准误差standard_error=3.769e-21\n"
                       "拟合电荷值fitted_electron=1.63964e-19\n相对误差relative_error=0.927%\n");
    EXPECT_NE(got.err.find("s01.txt:2: one reading on this line, where each line holds a drop's voltage "
                           "and its fall time; the drop was lost\n"),
              std::string::npos) << got.err;
    EXPECT_EQ(got.status, 1);
}

// A file's name goes into the table as a spreadsheet reads it, and into messages safely.
TEST_F(class_files, names_in_the_table_and_the_messages)
{
    const struct {
        std::string name, cell, shown;
    } cases[] = {
        {"a,b.txt", "\"a,b.txt\"", "a,b.txt"},
        {"say \"hi\".txt", "\"say \"\"hi\"\".txt\"", "say \"hi\".txt"},
        {"=1+1.txt", "'=1+1.txt", "=1+1.txt"},
        {"@x.txt", "'@x.txt", "@x.txt"},
    };
    for (const auto& c : cases) {
        save(c.name, "200 20 abc\n200 20\n");
        if (!fs::exists(c.name))
            continue;  // Windows has no file names with quotes
        const transcript got = read({c.name}, true);
        EXPECT_EQ(got.out, header + c.cell + ",2,200,20,3.15867e-19,2,1.57933e-19\n") << c.name;
        EXPECT_EQ(got.err, "oil_drop: " + c.shown + ":1: not a number: abc (the drop was not computed; a remark goes after #)\n")
            << c.name;
    }
    const transcript piped = read({"-"}, true, "200 20\n");  // standard input alone: no column
    EXPECT_EQ(piped.out, "line,voltage,time,electric_charge,number,electron\n1,200,20,3.15867e-19,2,1.57933e-19\n");
}

}  // namespace
