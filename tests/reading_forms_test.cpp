#include "reading_log.hpp"

#include <gtest/gtest.h>

#include <string>

// The forms a class's files are written in, each beside the forms near it that must stay refused:
// what a file makes of each, and what typing it does.

namespace {

struct form_case {
    std::string input;
    std::string from_file;
    std::string typed;
};

const form_case form_cases[] = {
    // Columns named in a heading, in any order, with units, indexes and columns passed over;
    // without one, a drop number stays refused, and so do an unknown name, a remark, a wrong
    // unit and a line of too few cells or too many.
    {"\xe5\xba\x8f\xe5\x8f\xb7 \xe7\x94\xb5\xe5\x8e\x8b \xe6\x97\xb6\xe9\x97\xb4\n1 130 12\n2 200 20\n",
     "130@2 12@2 | 200@3 20@3 | end",
     "no \xe5\xba\x8f\xe5\x8f\xb7@1 drop | 1@2 130@2 | 12@2 2@3 | 200@3 20@3 | end"},
    {"1 130 12\n2 200 20\n",
     "crowded@1 x3 numbered drop | crowded@2 x3 numbered drop | end",
     "1@1 130@1 | 12@1 2@2 | 200@2 20@2 | end"},
    // The drop number's hint is decided on the whole first reading, however long: a whole number,
    // not one with a decimal after the bytes that a word keeps.
    {std::string(kept_length - 1, '0') + "1.5 200 20\n", "crowded@1 x3 heading drop | end",
     "1.5@1 200@1 | lost"},
    {std::string(kept_length - 2, '0') + "1.5 200 20\n", "crowded@1 x3 heading drop | end",
     "1.5@1 200@1 | lost"},
    {std::string(44, '0') + "1.5 200 20\n", "crowded@1 x3 heading drop | end", "1.5@1 200@1 | lost"},
    {std::string(kept_length * 2, '0') + "1 200 20\n", "crowded@1 x3 numbered drop | end",
     "1@1 200@1 | lost"},
    {"U/V t/s n\n301 15.6 2\n",
     "301@2 15.6@2 | end",
     "no U/V@1 drop | 301@2 15.6@2 | lost"},
    {"\xe7\x94\xb5\xe5\x8e\x8b \xe6\x97\xb6\xe9\x97\xb4" "1 \xe6\x97\xb6\xe9\x97\xb4" "2 \xe6\x97\xb6\xe9\x97\xb4" "3\n128.3 19.5 19.6 19.7\n",
     "128.3@2 19.599999999999998@2 | end",
     "no \xe7\x94\xb5\xe5\x8e\x8b@1 drop | 128.3@2 19.5@2 | 19.6@2 19.7@2 | end"},
    // A timing that no fall takes is the drop's time, to be said, and no mean hides it.
    {"U/V t1/s t2/s\n120 -1 41\n120 20 1e999\n120 20 20\n",
     "120@2 -1@2 | 120@3 inf@3 | 120@4 20@4 | end",
     "no U/V@1 drop | 120@2 -1@2 | 41@2 120@3 | 20@3 inf@3 | 120@4 20@4 | lost"},
    {"\xe7\x94\xb5\xe5\x8e\x8b(V) \xe6\x97\xb6\xe9\x97\xb4(s) \xe5\xa4\x87\xe6\xb3\xa8\n200 20\n150 15 \xe5\xa5\xbd\n236 18.6 3\n",
     "200@2 20@2 | remark \xe5\xa5\xbd@3 drop | 236@4 18.6@4 | end",
     "no \xe7\x94\xb5\xe5\x8e\x8b(V)@1 drop | 200@2 20@2 | 150@3 15@3 | no \xe5\xa5\xbd@3 drop | 236@4 18.6@4 | lost"},
    {"\xe6\x97\xb6\xe9\x97\xb4(s) \xe7\x94\xb5\xe5\x8e\x8b(V)\n18.6 236\n",
     "236@2 18.6@2 | end",
     "no \xe6\x97\xb6\xe9\x97\xb4(s)@1 drop | 18.6@2 236@2 | end"},
    {"200 20\nU/kV t/s\n0.2 20\n", "200@1 20@1 | unit U/kV@2 drop | end", "200@1 20@1 | no U/kV@2 drop | 0.2@3 20@3 | end"},
    {"200\n20\nU t\n200\n6\n", "200@1 20@2 | no U@3 drop | 200@4 6@5 | end",
     "200@1 20@2 | no U@3 drop | 200@4 6@5 | end"},
    {"U/kV t/s\n0.2 20\n150 15\n",
     "unit U/kV@1 drop | end",
     "no U/kV@1 drop | 0.2@2 20@2 | 150@3 15@3 | end"},
    {"\xe7\x94\xb5\xe5\x8e\x8b \xe6\x97\xb6\xe9\x97\xb4 \xe9\x80\x9f\xe5\xba\xa6\n200 20 5\n",
     "crowded@2 x3 heading drop | end",
     "no \xe7\x94\xb5\xe5\x8e\x8b@1 drop | 200@2 20@2 | lost"},
    {"\xe5\xba\x8f\xe5\x8f\xb7 \xe7\x94\xb5\xe5\x8e\x8b \xe6\x97\xb6\xe9\x97\xb4\n1 200\n2 200 20 7\n3  20\n",
     "cells@2 2/3 drop | cells@3 4/3 drop | cells@4 2/3 drop | end",
     "no \xe5\xba\x8f\xe5\x8f\xb7@1 drop | 1@2 200@2 | 2@3 200@3 | 20@3 7@3 | 3@4 20@4 | end"},
    // A spreadsheet's table, and this program's own; a comma without a heading, or in a decimal,
    // stays refused.
    {"\xe7\x94\xb5\xe5\x8e\x8b,\xe6\x97\xb6\xe9\x97\xb4\r\n272,16.6\r\n\"200\", 20 \r\n",
     "272@2 16.6@2 | 200@3 20@3 | end",
     "no \xe7\x94\xb5\xe5\x8e\x8b,\xe6\x97\xb6\xe9\x97\xb4@1 drop | no 272,16.6@2 drop | no \"200\",@3 drop | end"},
    {"\xe7\x94\xb5\xe5\x8e\x8b,\xe6\x97\xb6\xe9\x97\xb4\n272,\n,16.6\n272,16,6\n",
     "empty@2 drop | empty@3 drop | cells@4 3/2 drop | end",
     "no \xe7\x94\xb5\xe5\x8e\x8b,\xe6\x97\xb6\xe9\x97\xb4@1 drop | no 272,@2 drop | no ,16.6@3 drop | no 272,16,6@4 drop | end"},
    {"U,t,,\n200,20,,\n150,15,,\n", "200@2 20@2 | 150@3 15@3 | end",
     "no U,t,,@1 drop | no 200,20,,@2 drop | no 150,15,,@3 drop | end"},
    {"200,20\n",
     "no 200,20@1 drop | end",
     "no 200,20@1 drop | end"},
    {"file,line,voltage,time,electric_charge,number,electron\n\"a,b.txt\",1,200,20,3.15867e-19,2,1.57933e-19\ns.txt,2,150,15,inf,-2147483648,nan\n",
     "200@2 20@2 | 150@3 15@3 | end",
     "no file,line,voltage,time,electric_charge,number,electron@1 drop | no \"a,b.txt\",1,200,20,3.15867e-19,2,1.57933e-19@2 drop | no s.txt,2,150,15,inf,-2147483648,nan@3 drop | end"},
    {"U;t\n200;20\n200,5;20\n",
     "200@2 20@2 | no 200,5@3 drop | end",
     "no U;t@1 drop | no 200;20@2 drop | no 200,5;20@3 drop | end"},
    // Labels, units and an input method's full-width forms; a label twice or mixed with a bare
    // reading, a scaled or misplaced unit and a full stop in a number stay refused.
    {"U=263 t=11.02\nt=20 U=200\nU = 150 t = 15\n",
     "263@1 11.02@1 | 200@2 20@2 | 150@3 15@3 | end",
     "263@1 11.02@1 | no t=20@2 swapped drop | 150@3 15@3 | end"},
    {"U=200 20\nU=200 U=20\n",
     "labels 20@1 drop | labels U=20@2 drop | end",
     "200@1 20@1 | no U=20@2 swapped drop | end"},
    {"\xe5\xb9\xb3\xe8\xa1\xa1\xe7\x94\xb5\xe5\x8e\x8bvoltage=200 \xe4\xb8\x8b\xe8\x90\xbd\xe6\x97\xb6\xe9\x97\xb4time=20\n\xe7\x94\xb5\xe5\x8e\x8b\xef\xbc\x9a" "200 \xe6\x97\xb6\xe9\x97\xb4\xef\xbc\x9a" "20\n",
     "200@1 20@1 | 200@2 20@2 | end",
     "200@1 20@1 | 200@2 20@2 | end"},
    {"105V 14.8s\n334 V 9 s\n200\xe4\xbc\x8f 20\xe7\xa7\x92\n",
     "105@1 14.8@1 | 334@2 9@2 | 200@3 20@3 | end",
     "105@1 14.8@1 | 334@2 9@2 | 200@3 20@3 | end"},
    {"200mV 20\n200 20V\n20s 200\n200 20 ms\n",
     "no 200mV@1 unit drop | no 20V@2 swapped drop | no 20s@3 swapped drop | no 20@4 unit drop | end",
     "no 200mV@1 unit drop | no 20V@2 swapped drop | no 20s@3 swapped drop | no 20@4 unit drop | end"},
    {"\xef\xbc\x91\xef\xbc\x91\xef\xbc\x99 \xef\xbc\x92\xef\xbc\x97\xef\xbc\x8e\xef\xbc\x93\n225\xe3\x80\x80" "18.4\n\xef\xbc\x91\xef\xbc\x98\xe3\x80\x82\xef\xbc\x96 20\n",
     "119@1 27.3@1 | 225@2 18.4@2 | no \xef\xbc\x91\xef\xbc\x98\xe3\x80\x82\xef\xbc\x96@3 drop | end",
     "119@1 27.3@1 | 225@2 18.4@2 | no \xef\xbc\x91\xef\xbc\x98\xe3\x80\x82\xef\xbc\x96@3 drop | end"},
    // A heading's words parted by ideographic spaces, or its units by blanks; a heading of the time
    // first with a word that names no column, and a second heading that undoes the first.
    {"\xe6\x97\xb6\xe9\x97\xb4(s)\xe3\x80\x80\xe7\x94\xb5\xe5\x8e\x8b(V)\n10 100\n", "100@2 10@2 | end",
     "no \xe6\x97\xb6\xe9\x97\xb4(s)@1 drop | 10@2 100@2 | end"},
    {"225\xe3\x80\x80" "18.4\xe3\x80\x80#x\n200 \xe3\x80\x80 20\n225\xe3\x80\x80" "18.4\xe3\x80\x80\xe5\xa5\xbd\n",
     "225@1 18.4@1 | 200@2 20@2 | no \xe5\xa5\xbd@3 remark drop | end",
     "225@1 18.4@1 | 200@2 20@2 | 225@3 18.4@3 | no \xe5\xa5\xbd@3 drop | end"},
    // In GBK, the parts of a word split at U+3000 stay GBK, though one alone be UTF-8 too:
    // 小时 is D0A1 CAB1, "Сʱ" in UTF-8, and hours still refuse the lines below.
    {"Time2/\xd0\xa1\xca\xb1\xa1\xa1\xa1\xa1Voltage[V]\n\n236 18.6\n", "unit Time2/\xd0\xa1\xca\xb1@1 drop | end",
     "no Time2/\xd0\xa1\xca\xb1@1 drop | 236@3 18.6@3 | end"},
    // So are they apart by blanks, where each word is UTF-8 too, as Сʱ.
    {"Time2/\xd0\xa1\xca\xb1 Voltage[V]\n0.005 236\n", "unit Time2/\xd0\xa1\xca\xb1@1 drop | end",
     "no Time2/\xd0\xa1\xca\xb1@1 drop | 0.005@2 236@2 | end"},
    // And so are they as a unit of their own after a name, or a cell of their own, as kV is in "U kV".
    {"U/V t \xd0\xa1\xca\xb1\n200 0.005\n", "unit \xd0\xa1\xca\xb1@1 drop | end",
     "no U/V@1 drop | 200@2 0.005@2 | end"},
    {"U/V,t,\xd0\xa1\xca\xb1\n200,0.005\n", "unit \xd0\xa1\xca\xb1@1 drop | end",
     "no U/V,t,\xd0\xa1\xca\xb1@1 drop | no 200,0.005@2 drop | end"},
    {"Voltage (kV) Time (s)\n0.2 20\n", "unit Voltage (kV)@1 drop | end",
     "no Voltage@1 drop | 0.2@2 20@2 | end"},
    {"U kV t s\n0.2 20\nU V t s\n200 20\n", "unit kV@1 drop | end", "no U@1 drop | 0.2@2 20@2 | no U@3 drop | 200@4 20@4 | end"},
    {"\xe6\x97\xb6\xe9\x97\xb4(s) \xe7\x94\xb5\xe5\x8e\x8b(V) x3\n20 200\n", "time first x3@1 drop | end",
     "no \xe6\x97\xb6\xe9\x97\xb4(s)@1 drop | 20@2 200@2 | end"},
    {"t U\nU t\n200 20\n", "200@3 20@3 | end", "no t@1 drop | no U@2 drop | 200@3 20@3 | end"},
    // A heading of words that name no column, in any script, is passed over, however many its
    // words (past the sixteen held too); a word with a digit, full-width ９ too, or a combining mark
    // with no letter, makes none.
    {"U/V a b c d e f g z i j k l m n o p\n200 20\n", "200@2 20@2 | end", "no U/V@1 drop | 200@2 20@2 | end"},
    {"U/V a b c d e f g z i j k l m n o 5x\n200 20\n", "no U/V@1 drop | 200@2 20@2 | end",
     "no U/V@1 drop | 200@2 20@2 | end"},
    {"a\xef\xbc\x99\n200 20\n", "no a\xef\xbc\x99@1 drop | 200@2 20@2 | end",
     "no a\xef\xbc\x99@1 drop | 200@2 20@2 | end"},
    {"\xe1\x89\xae\xe1\x88\x8d\xe1\x89\xb4\xe1\x8c\x85 \xe1\x8c\x8a\xe1\x8b\x9c\n200 20\n", "200@2 20@2 | end",
     "no \xe1\x89\xae\xe1\x88\x8d\xe1\x89\xb4\xe1\x8c\x85@1 drop | 200@2 20@2 | end"},
    {"\xe1\x89\xae\xe1\x88\x8d\xe1\x89\xb4\xe1\x8c\x85 \xe1\x8c\x8a\xe1\x8b\x9c" "1\n200 20\n", "no \xe1\x89\xae\xe1\x88\x8d\xe1\x89\xb4\xe1\x8c\x85@1 drop | 200@2 20@2 | end",
     "no \xe1\x89\xae\xe1\x88\x8d\xe1\x89\xb4\xe1\x8c\x85@1 drop | 200@2 20@2 | end"},
    {"\xd8\xa8\xd9\xb0 \xd9\xb0\n200 20\n", "no \xd8\xa8\xd9\xb0@1 drop | 200@2 20@2 | end",
     "no \xd8\xa8\xd9\xb0@1 drop | 200@2 20@2 | end"},
    // A drop's line in the digits of another script, with its units, is no heading: refused, not
    // passed over without a word.
    {"\xe1\x9f\xa2\xe1\x9f\xa0\xe1\x9f\xa0\xe1\x9e\x9c\xe1\x9f\x89\xe1\x9e\xbb\xe1\x9e\x9b \xe1\x9f\xa2\xe1\x9f\xa0\xe1\x9e\x9c\xe1\x9e\xb7\xe1\x9e\x93\xe1\x9e\xb6\xe1\x9e\x91\xe1\x9e\xb8\n200 20\n",
     "no \xe1\x9f\xa2\xe1\x9f\xa0\xe1\x9f\xa0\xe1\x9e\x9c\xe1\x9f\x89\xe1\x9e\xbb\xe1\x9e\x9b@1 drop | 200@2 20@2 | end",
     "no \xe1\x9f\xa2\xe1\x9f\xa0\xe1\x9f\xa0\xe1\x9e\x9c\xe1\x9f\x89\xe1\x9e\xbb\xe1\x9e\x9b@1 drop | 200@2 20@2 | end"},
    {"\xd9\xa2\xd9\xa0\xd9\xa0V \xd9\xa2\xd9\xa0s\n200 20\n", "no \xd9\xa2\xd9\xa0\xd9\xa0V@1 drop | 200@2 20@2 | end",
     "no \xd9\xa2\xd9\xa0\xd9\xa0V@1 drop | 200@2 20@2 | end"},
    // A spreadsheet's quotes: more after the closing one, or one left open, refuse their line only;
    // the units below its heading's names are passed over.
    {"U/V,t/s\n\"20\"0,20\nU,t,n\n200,\"2\"0\n", "no \"20\"0@2 drop | cells@3 3/2 drop | no \"2\"0@4 drop | end",
     "no U/V,t/s@1 drop | no \"20\"0,20@2 drop | no U,t,n@3 drop | no 200,\"2\"0@4 drop | end"},
    {"U,t,n\n200,20,\"5\n150,15,4\n", "remark \"5@2 drop | 150@3 15@3 | end",
     "no U,t,n@1 drop | no 200,20,\"5@2 drop | no 150,15,4@3 drop | end"},
    {"\xe7\x94\xb5\xe5\x8e\x8b,\xe6\x97\xb6\xe9\x97\xb4\nV,s\nV s\n200 20\n", "200@4 20@4 | end",
     "no \xe7\x94\xb5\xe5\x8e\x8b,\xe6\x97\xb6\xe9\x97\xb4@1 drop | no V,s@2 drop | no V@3 unit drop | 200@4 20@4 | end"},
    {"file,line,voltage,time\na.txt,1,200,20\na.txt,2\nb.txt,3,150\n", "200@2 20@2 | cells@3 2/4 drop | cells@4 3/4 drop | end",
     "no file,line,voltage,time@1 drop | no a.txt,1,200,20@2 drop | no a.txt,2@3 drop | no b.txt,3,150@4 drop | end"},
    // Below a spreadsheet's heading: a heading again, a row of units (not one with a digit), empty
    // rows and rows of ideographic spaces; a voltage and a time alone split by its separator still make a drop a line.
    {"U,t\nt,U\n20,200\n", "200@3 20@3 | end", 
     "no U,t@1 drop | no t,U@2 drop | no 20,200@3 drop | end"},
    {"U,t\nkV,s\n0.2,20\n", "unit kV@2 drop | end", 
     "no U,t@1 drop | no kV,s@2 drop | no 0.2,20@3 drop | end"},
    {"U,t\nx,5x\n200,20\n", "no x@2 drop | 200@3 20@3 | end",
     "no U,t@1 drop | no x,5x@2 drop | no 200,20@3 drop | end"},
    {"No,U,t\n\xe3\x80\x80\n,,\n1,200,20\n", "200@4 20@4 | end", 
     "no No,U,t@1 drop | no ,,@3 drop | no 1,200,20@4 drop | end"},
    {"U,t\n\xe3\x80\x80\n200,20\n150\n15\n", "200@3 20@3 | lone@4 drop | lone@5 drop | end", 
     "no U,t@1 drop | no 200,20@3 drop | 150@4 15@5 | end"},
    {"U,t\n236\n", "lone@2 drop | end", "no U,t@1 drop | lost"},
    // A heading after a refused line; a forgotten reading costs its own drop only.
    {"Group 3 Zhang Wei 2026-12-18\nU/V t/s\n200 20\n",
     "no Group@1 drop | 200@3 20@3 | end",
     "no Group@1 drop | no U/V@2 drop | 200@3 20@3 | end"},
    {"236 18.6\n215\n198 27.3\n",
     "236@1 18.6@1 | lone@2 drop | 198@3 27.3@3 | end",
     "236@1 18.6@1 | 215@2 198@3 | lost"},
    {"200\n20\n150 15\n100\n10\n",
     "200@1 20@2 | two@3 x2 drop | 100@4 10@5 | end",
     "200@1 20@2 | 150@3 15@3 | 100@4 10@5 | end"},
    {"U=200\nt=20\nt=15\n",
     "200@1 20@2 | no t=15@3 swapped drop | end",
     "200@1 20@2 | no t=15@3 swapped drop | end"},
    // A heading's cells trimmed, quoted and unquoted; a quote left open, or a second voltage, or no
    // time, make no column heading; nor does a word cut short; V is a column of its own, not U's
    // unit; a unit no reading takes beside a labelled reading is that line's fault only.
    {"U/kV ,t/s\n0.2,20\n", "unit U/kV@1 drop | end", "no U/kV@1 drop | no 0.2,20@2 drop | end"},
    {"\"U/V\" , \"t/s\"\n200,20\n", "200@2 20@2 | end", "no \"U/V\"@1 drop | no 200,20@2 drop | end"},
    {"U/V,\"t/s\n200,20\n", "no 200,20@2 drop | end", "no U/V,\"t/s@1 drop | no 200,20@2 drop | end"},
    {"U/V,t/s,\" \"\n200,20,x\n", "no U/V,t/s,\"@1 drop | no 200,20,x@2 drop | end",
     "no U/V,t/s,\"@1 drop | no 200,20,x@2 drop | end"},
    {"U U t\n200.5 210 20\n", "crowded@2 x3 heading drop | end", "no U@1 drop | 200.5@2 210@2 | lost"},
    {"U n\n200 5\n", "200@2 5@2 | end", "no U@1 drop | 200@2 5@2 | end"},
    {"U t q/" + std::string(126, 'C') + "\n200 20 5\n", "crowded@2 x3 heading drop | end", "no U@1 drop | 200@2 20@2 | lost"},
    {"n U V t s\n200 20 1\n", "crowded@2 x3 heading drop | end", "no n@1 drop | 200@2 20@2 | lost"},
    {"t=20 U=200 ms\nU=150 t=15\n", "no U=200@1 unit drop | 150@2 15@2 | end", "no t=20@1 swapped drop | 150@2 15@2 | end"},
    // Sixteen columns, as many as are held, and a word of ideographic spaces after the names.
    {"U t1 t2 t3 t4 t5 t6 t7 t8 t9 t10 t11 t12 t13 t14 t15\n200 20 20 20 20 20 20 20 20 20 20 20 20 20 20 21\n",
     "200@2 20.066666666666666@2 | end",
     "no U@1 drop | 200@2 20@2 | 20@2 20@2 | 20@2 20@2 | 20@2 20@2 | 20@2 20@2 | 20@2 20@2 | 20@2 20@2 | 20@2 21@2 | end"},
    {"U/V t/s n \xe3\x80\x80\n200 20 1\n", "200@2 20@2 | end", "no U/V@1 drop | 200@2 20@2 | lost"},
    // A cell's reading carries no sign, nor a unit of the other reading; a timing of 0 is the drop's
    // time; a one-letter remark is one; a first cell with a blank in it is no line of words; after
    // the first drop a row of units is refused.
    {"U,t\n=200,20\n", "no =200@2 drop | end", "no U,t@1 drop | no =200,20@2 drop | end"},
    {"U t n\n200mV 20 1\n200 20V 2\n", "no 200mV@2 unit drop | no 20V@3 swapped drop | end",
     "no U@1 drop | no 200mV@2 unit drop | no 20V@3 swapped drop | end"},
    {"U t1 t2\n200 0 20\n", "200@2 0@2 | end", "no U@1 drop | 200@2 0@2 | lost"},
    {"U,t,note\n200,20,x\n", "remark x@2 drop | end", "no U,t,note@1 drop | no 200,20,x@2 drop | end"},
    {"U,t\n200 5,20\n", "no 200 5@2 drop | end", "no U,t@1 drop | no 5,20@2 drop | end"},
    {"U,t\n200,20\nV,s\n150,15\n", "200@2 20@2 | no V@3 drop | 150@4 15@4 | end",
     "no U,t@1 drop | no 200,20@2 drop | no V,s@3 drop | no 150,15@4 drop | end"},
    // A quote left open at a line's end, or the input's, is shown as typed; a file name's holds a line
    // end; a comment line below a heading is passed over; a cell too long is no reading.
    {"U,t\n\"200 20\n", "no \"200 20@2 drop | end", "no U,t@1 drop | no \"200@2 drop | end"},
    {"U,t\n200,\"20", "no \"20@2 drop | end", "no U,t@1 drop | no 200,\"20@2 drop | end"},
    {"file,line,voltage,time\n\"a\nb.txt\",1,200,20\n", "200@3 20@3 | end",
     "no file,line,voltage,time@1 drop | no \"a@2 drop | no b.txt\",1,200,20@3 drop | end"},
    {"U,t\n# note\n200,20\n", "200@3 20@3 | end", "no U,t@1 drop | no 200,20@3 drop | end"},
    {"U,t\n200,1" + std::string(129, '0') + "\n", "no 1" + std::string(127, '0') + "@2 drop | end",
     "no U,t@1 drop | no 200,1" + std::string(123, '0') + "@2 drop | end"},
    // In GBK, a word's parts apart by an ideographic space stay GBK: 小时 (D0A1 CAB1) is hours.
    {"200\xa1\xa1\xd0\xa1\xca\xb1 20\n", "no 200@1 unit drop | end", "no 200@1 unit drop | end"},
};

void PrintTo(const form_case& c, std::ostream* os) { *os << testing::PrintToString(c.input); }

class reading_forms_test : public testing::TestWithParam<form_case> {};

}  // namespace

TEST_P(reading_forms_test, from_a_file)
{
    EXPECT_EQ(read_all(GetParam().input, true), GetParam().from_file);
}

TEST_P(reading_forms_test, typed)
{
    EXPECT_EQ(read_all(GetParam().input, false), GetParam().typed);
}

INSTANTIATE_TEST_SUITE_P(forms, reading_forms_test, testing::ValuesIn(form_cases));
