/*
 * Holds the words of the picture in constant tables, one per language, which the build checks and
 * a lookup by language hands out. Each table names its texts by member, and the row of a table in
 * the array is the number of its language, so adding a language means a new table and a row at the
 * matching place. A list of member pointers lets the build-time check go through the texts of a
 * table in a loop.
 */
#include "picture_svg.hpp"

#include <cstddef>
#include <iterator>

namespace {

// English is the source; a translation is one more table, with every text named. An empty text,
// as one left out is, fails the build.
constexpr picture_words english = {
    .xml_lang = "en",
    .title = "Charge of each drop against its number of elementary charges",
    .source_file = "drops read from {}",
    .source_files = "drops read from {} files",
    .count_axis = "number of elementary charges n",
    .charge_axis = "charge q (10⁻¹⁹ C)",
    .scale = "a point's area: the drops it stands for",
    .fitted_line = "fitted line through the origin",
    .accepted_line = "accepted e = {}×10⁻¹⁹ C",
    .result = "Result",
    .drops = "drops counted: ",
    .left_out = "drops left out: ",
    .messages = "messages: ",
    .mean_electron = "mean e: ",
    .standard_deviation = "standard deviation: ",
    .standard_error = "standard error of the mean: ",
    .fitted_electron = "e from the fitted line: ",
    .relative_error = "relative error of the mean: ",
    .merged = "points that stand for several drops: {}",
    .histogram = "Distribution of q / (1.6×10⁻¹⁹ C)",
    .quotient_axis = "q / (1.6×10⁻¹⁹ C), which n is rounded from",
    .drops_axis = "drops",
    .bin_width = "bins {} wide",
    .outside = "drops beyond the histogram's range, {} to {}: {}",
    .place = "{}, line {}",
    .voltage = "voltage U = {} V",
    .time = "fall time t = {} s",
    .electric_charge = "charge q = {} C",
    .number = "number of elementary charges n = {}",
    .electron = "q / n = {} C",
    .standard_input = "standard input",
    .more_drops = "the first of {} drops here",
    .no_drops = "No drop was counted.",
};

// A translation may move a {} within its sentence but not change the order of the values, since
// they are put in by turn. In the text for drops outside the histogram the two ends come first and
// the count last, as in English; with the count written first, it would show the lower end as the
// number of drops.
constexpr picture_words chinese = {
    .xml_lang = "zh-CN",
    .title = "油滴的电荷 q 与电子数 n",
    .source_file = "数据来自 {}",
    .source_files = "数据来自 {} 个文件",
    .count_axis = "电子数 n",
    .charge_axis = "电荷 q（10⁻¹⁹ C）",
    .scale = "点的面积：它代表的油滴数",
    .fitted_line = "过原点的拟合直线",
    .accepted_line = "公认值 e = {}×10⁻¹⁹ C",
    .result = "实验结果",
    .drops = "油滴数：",
    .left_out = "剔除数：",
    .messages = "提示数：",
    .mean_electron = "平均电荷值：",
    .standard_deviation = "标准差：",
    .standard_error = "标准误差：",
    .fitted_electron = "拟合电荷值：",
    .relative_error = "相对误差：",
    .merged = "代表多个油滴的点：{} 个",
    .histogram = "q/(1.6×10⁻¹⁹ C) 的分布",
    .quotient_axis = "q/(1.6×10⁻¹⁹ C)（四舍五入即得 n）",
    .drops_axis = "油滴数",
    .bin_width = "组距 {}",
    .outside = "超出直方图范围（{} 至 {}）的油滴：{} 个",
    .place = "{}，第 {} 行",
    .voltage = "平衡电压 U = {} V",
    .time = "下落时间 t = {} s",
    .electric_charge = "电荷 q = {} C",
    .number = "电子数 n = {}",
    .electron = "电荷值 q/n = {} C",
    .standard_input = "标准输入",
    .more_drops = "此处 {} 个油滴中的第一个",
    .no_drops = "没有计入任何油滴。",
};

// Each language's table, in the order of `language`.
constexpr translation<picture_words> tables[] = {
    {language::english, english},
    {language::chinese, chinese},
};

// A text added to the struct must be added here too, once, or the check of the tables would pass
// over it.
constexpr std::string_view picture_words::*fields[] = {
    &picture_words::xml_lang,           &picture_words::title,           &picture_words::source_file,
    &picture_words::source_files,       &picture_words::count_axis,      &picture_words::charge_axis,
    &picture_words::scale,              &picture_words::fitted_line,     &picture_words::accepted_line,
    &picture_words::result,             &picture_words::drops,           &picture_words::left_out,
    &picture_words::messages,           &picture_words::mean_electron,   &picture_words::standard_deviation,
    &picture_words::standard_error,     &picture_words::fitted_electron, &picture_words::relative_error,
    &picture_words::merged,             &picture_words::histogram,       &picture_words::quotient_axis,
    &picture_words::drops_axis,         &picture_words::bin_width,       &picture_words::outside,
    &picture_words::place,              &picture_words::voltage,         &picture_words::time,
    &picture_words::electric_charge,    &picture_words::number,          &picture_words::electron,
    &picture_words::standard_input,     &picture_words::more_drops,      &picture_words::no_drops,
};
// The struct holds nothing but string views, so its size divided by that of one view is the number
// of its texts. With views of 16 bytes, the 33 entries above ask for a struct of 528 bytes; a 34th
// member without an entry makes it 544 and stops the build.
static_assert(sizeof(picture_words) == std::size(fields) * sizeof(std::string_view),
              "fields must list every text of picture_words");

// The lookup below relies on this order, as it does no search of its own.
static_assert(all_written(tables, fields), "each language must have a table of the picture's words, in order, "
                             "with each text and its {}");

}  // namespace

// `lang` must be a language that has a row, as the index is not checked. The reference stays good
// until the program ends.
const picture_words& picture_words_in(language lang) { return tables[static_cast<std::size_t>(lang)].table; }
