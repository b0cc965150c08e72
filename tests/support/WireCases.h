#pragma once

// Reply values that break a naive writer or reader of "k=v&k=v": the server's encoder and the client's parser
// are both tested against this one table, so the two ends cannot drift apart.
namespace sendrix::testing {

inline const char* const WireValues[] = {
    "plain",
    "",
    "a&b=c",
    "100%",
    "%41 is not A",
    "1+1=2",
    "two  spaces ",
    "a,b,,c",
    "line one\nline two",
    "tab\there",
    "Zo\xC3\xAB rides to Malm\xC3\xB6: 5\xE2\x82\xAC \xE2\x80\x94 \xE9\xA6\xAC",
    "<font color='#F9F49B'>here</font>",
    "trailing %",
    "&#44;",
    "=",
    "&",
};

}
