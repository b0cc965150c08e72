// The client reading a player's 60-horse stable, as the stand-in server really sends it: decoding the reply, the
// keys every reply may carry, and the horse and item records filled from it. Each step is timed over many rounds
// and printed as the median time of one reply. "before" is the way replies were read until now (decoded into one
// map, then copied into the reply structure), kept here to be measured beside the new way.
#include "BenchWorld.h"

#include "platform/net/UrlVars.h"
#include "records/HorseData.h"
#include "records/Items.h"
#include "records/ReplyVars.h"
#include "shell/Game.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double medianMs(int rounds, const std::function<void()>& step) {
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        auto t0 = Clock::now();
        step();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

sendrix::ReplyVars copyReply(const platform::UrlVars& vars) {
    sendrix::ReplyVars reply;
    for (const auto& name : vars.names()) reply.set(name, vars.get(name));
    return reply;
}

}  // namespace

int main() {
    std::string body;
    {
        sendrix::testing::TestServer server;
        auto player = bench::newPlayer(server, 1);
        bench::fillStable(server, player.pid, 60);
        server.token = player.token;
        body = server.postRaw("get-stables.php", "uid=0", "").body;
    }
    const int Rounds = 300;
    sendrix::ReplyVars vars = sendrix::ReplyVars::parse(body);
    std::printf("60-horse stable reply: %zu bytes, %zu pairs, %s horses\n", body.size(), vars.size(),
                vars.get("horses").c_str());

    double before = medianMs(Rounds, [&] {
        auto v = copyReply(platform::UrlVars::parse(body));
        if (v.size() != vars.size()) std::abort();
    });
    double decode = medianMs(Rounds, [&] {
        auto v = sendrix::ReplyVars::parse(body);
        if (v.size() != vars.size()) std::abort();
    });
    sendrix::Game game;
    double generic = medianMs(Rounds, [&] {
        if (!game.handleGenericMessages(vars, true)) std::abort();
    });
    double records = medianMs(Rounds, [&] {
        auto horses = sendrix::HorseData::fillHorseList(vars, game, true);
        sendrix::Items items;
        items.LoadItemsFromString(vars, &game);
        if (horses.size() != 60) std::abort();
    });
    std::printf("  before: decode and copy         %7.3f ms\n", before);
    std::printf("  decode (ReplyVars::parse)       %7.3f ms\n", decode);
    std::printf("  generic keys                    %7.3f ms\n", generic);
    std::printf("  records filled (horses, items)  %7.3f ms\n", records);
    std::printf("  whole reply read                %7.3f ms (before: %.3f ms)\n", decode + generic + records,
                before + generic + records);
    return 0;
}
