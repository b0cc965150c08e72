/*
 * Checks the sound player against the real mixer library running on a silent driver. The fixture
 * writes two five-second tones, loads them as clips and gives the player a clock the tests move by
 * hand, so positions and endings follow that clock while the mixer runs in real time. Volume and
 * channel use are therefore read from the mixer itself, and positions from the handles that play
 * returns. The remaining tests cover handles that outlive their channel or the player, and the log
 * of names played.
 */
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>

#include "TempFolder.h"
#include "platform/sound/SoundPlayer.h"

using platform::SoundClip;
using platform::SoundPlayer;

namespace {
// A mono 16-bit WAV of a tone, long enough that the real mixer is still playing while a test looks.
void writeTone(const std::filesystem::path& file, int ms) {
    const int rate = 22050;
    // Multiplying before dividing keeps part seconds: 1500 ms gives 33075 frames, and the 5000 ms
    // used here 110250.
    int frames = rate * ms / 1000;
    // WAV numbers are stored low byte first whatever the machine's own order: 22050 is 0x5622 and
    // goes out as 22 56 00 00.
    auto le = [](std::ofstream& out, std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.put(char((v >> (8 * i)) & 0xff));
    };
    std::ofstream out(file, std::ios::binary);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: the other 36 of the 44-byte header plus two
    // bytes a sample, 220536 for five seconds.
    le(out, 36 + frames * 2, 4);
    out.write("WAVEfmt ", 8);
    // The format block is 16 bytes long: PCM, one channel, sample rate, bytes per second, bytes
    // per frame, bits per sample. The order and widths are fixed by the format.
    le(out, 16, 4);
    le(out, 1, 2);
    le(out, 1, 2);
    le(out, rate, 4);
    le(out, rate * 2, 4);
    le(out, 2, 2);
    le(out, 16, 2);
    out.write("data", 4);
    le(out, frames * 2, 4);
    // Going through int16_t first keeps the two's complement bits of negative samples; converting
    // a negative double straight to an unsigned type is undefined.
    for (int i = 0; i < frames; ++i) le(out, std::uint16_t(std::int16_t(8000 * std::sin(i * 0.05))), 2);
}

int playingChannelsWithVolume(int volume) {
    int count = 0;
    // Passing -1 asks the mixer for its channel count, and below for a volume, without changing
    // either. Idle channels keep a volume too, so only playing ones are counted.
    for (int ch = 0; ch < Mix_AllocateChannels(-1); ++ch)
        if (Mix_Playing(ch) && Mix_Volume(ch, -1) == volume) ++count;
    return count;
}
}  // namespace

class SoundTest : public ::testing::Test {
protected:
    // The driver has to be chosen before open, and the final 0 leaves a driver already set in the
    // environment alone.
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        ASSERT_TRUE(player.open()) << "the dummy audio driver opens like a real one";
        player.setClock([this] { return now; });
        writeTone(folder / "click.wav", 5000);
        writeTone(folder / "neigh.wav", 5000);
        click = SoundClip::load(folder / "click.wav", "soundClick3");
        neigh = SoundClip::load(folder / "neigh.wav", "soundNeigh2");
        ASSERT_TRUE(click && neigh);
    }
    void TearDown() override { player.close(); }

    TempFolder folder;
    SoundPlayer player;
    double now = 1000;
    std::shared_ptr<SoundClip> click, neigh;
};

TEST_F(SoundTest, ClipLengthComesFromTheDecodedSamples) {
    EXPECT_NEAR(click->lengthMs(), 5000, 1);
    // The packaged clips are OGG; the tool that makes them is on the build machine.
    auto ogg = folder / "click.ogg";
    std::string encode = "oggenc -Q -o '" + ogg.string() + "' '" + (folder / "click.wav").string() + "'";
    // The OGG check runs only where the encoder exists and succeeds; elsewhere it is passed over.
    // Its tolerance is wider than the WAV's.
    if (std::system(encode.c_str()) == 0) {
        auto compressed = SoundClip::load(ogg, "soundClick");
        ASSERT_TRUE(compressed);
        EXPECT_NEAR(compressed->lengthMs(), 5000, 50);
    }
    EXPECT_EQ(SoundClip::load(folder / "missing.ogg", "nothing"), nullptr);
    auto broken = folder / "broken.ogg";
    std::ofstream(broken) << "not a sound";
    EXPECT_EQ(SoundClip::load(broken, "broken"), nullptr);
}

TEST_F(SoundTest, PositionFollowsTheClockAndStopAnswersIt) {
    auto once = player.play(click);
    now += 1200;
    EXPECT_TRUE(once->isPlaying());
    EXPECT_DOUBLE_EQ(once->positionMs(), 1200);
    EXPECT_DOUBLE_EQ(once->stop(), 1200);
    EXPECT_FALSE(once->isPlaying());
    now += 500;
    EXPECT_DOUBLE_EQ(once->stop(), 1200) << "a stopped play keeps its position";

    // Two repeats make three passes, 15000 ms in all. 11000 is two passes and 1000 into the third;
    // 16000 is past the end, where the position stays at the clip's full length.
    auto looping = player.play(click, 2);
    now += 11000;  // into the third pass
    EXPECT_NEAR(looping->positionMs(), 1000, 1);
    now += 5000;  // all three passes are over
    EXPECT_FALSE(looping->isPlaying());
    EXPECT_NEAR(looping->positionMs(), 5000, 1);

    auto endless = player.play(click, -1);
    // 123000 is 24 full passes of 5000 and 3000 more.
    now += 123000;
    EXPECT_TRUE(endless->isPlaying());
    EXPECT_NEAR(endless->positionMs(), 3000, 1);
}

TEST_F(SoundTest, VolumeIsSetBeforeThePlayAndChangesWhilePlaying) {
    // The mixer's scale runs to 128, so 0.5 reads as 64 and 0.25 as 32. Values outside 0 to 1 are
    // held to the nearest end.
    auto gates = player.play(click, 0, 0.5);
    EXPECT_EQ(playingChannelsWithVolume(64), 1);
    gates->setVolume(0.25);
    EXPECT_EQ(playingChannelsWithVolume(32), 1);
    gates->setVolume(7);
    EXPECT_EQ(playingChannelsWithVolume(MIX_MAX_VOLUME), 1);
    EXPECT_EQ(gates->volume(), 1);
    gates->setVolume(-1);
    EXPECT_EQ(playingChannelsWithVolume(0), 1);
}

TEST_F(SoundTest, OneClipPlaysOnSeveralChannelsAndHandlesStayApart) {
    auto first = player.play(click);
    auto second = player.play(click, 0, 0.5);
    EXPECT_EQ(Mix_Playing(-1), 2);
    first->stop();
    EXPECT_EQ(Mix_Playing(-1), 1);
    EXPECT_TRUE(second->isPlaying());

    // The stopped play's mixer channel goes to the next play; the old handle must leave it alone.
    auto third = player.play(neigh, 0, 0.5);
    // If the old handle still reached the channel, the third play would drop to volume 0 or stop,
    // and the count of 64s would fall from two to one.
    first->setVolume(0);
    first->stop();
    EXPECT_TRUE(third->isPlaying());
    EXPECT_EQ(playingChannelsWithVolume(64), 2);
}

TEST_F(SoundTest, NamesPlayedAreKeptUntilRead) {
    player.play(click);
    player.play(neigh);
    // A silent play is still recorded. A null clip is not, yet it returns a handle that can be
    // stopped.
    player.play(click, 0, 0);
    player.play(nullptr)->stop();
    EXPECT_EQ(player.takePlayed(), (std::vector<std::string>{"soundClick3", "soundNeigh2", "soundClick3"}));
    EXPECT_TRUE(player.takePlayed().empty());
}

TEST_F(SoundTest, ChannelsOutliveTheClosedPlayer) {
    // The test's clock never moves here, so it is close, not elapsed time, that ends this play.
    auto gallop = player.play(click, 99999);
    player.close();
    EXPECT_FALSE(gallop->isPlaying());
    gallop->setVolume(0.3);
    gallop->stop();
    EXPECT_TRUE(player.open());
}
