/*
 * Picks one of two constant label tables by encoding.
 */
#include "labels.hpp"

const labels& labels_for(charset set, bool terminal)
{
    // Both tables have static storage, so the reference stays valid.
    return set == charset::utf8 || (set == charset::ascii && terminal) ? utf8_labels : gbk_labels;
}
