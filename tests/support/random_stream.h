// random_stream.h - puts the C library's drand48 stream into a known state and
// predicts its values independently of the code under test: erand48 on a copy
// of the state yields exactly what drand48 would yield next.
#pragma once

#include <array>
#include <cstdlib>
#include <cstring>

class RandomStream {
  public:
    using State = std::array<unsigned short, 3>;

    // Seeds drand48 with `seed` and keeps a copy for predictions.
    explicit RandomStream(State seed = {0x1234, 0xabcd, 0x330e}) : state_(seed) {
        unsigned short words[3] = {seed[0], seed[1], seed[2]};
        seed48(words);
    }

    // The next value drand48 would give, advancing only the copy.
    double next() { return erand48(state_.data()); }

    // The current state of the copy.
    const State &state() const { return state_; }

    // The current state of drand48 itself (read without changing it).
    static State liveState() {
        unsigned short probe[3] = {0, 0, 0};
        const unsigned short *old = seed48(probe);
        State live = {old[0], old[1], old[2]};
        unsigned short restore[3] = {live[0], live[1], live[2]};
        seed48(restore);
        return live;
    }

    // How many drand48 values the live stream has taken beyond the copy's
    // current position, searching up to `limit` steps; -1 if none matches.
    long drawsTakenSince(long limit = 1 << 20) const {
        const State live = liveState();
        State probe = state_;
        for (long n = 0; n <= limit; ++n) {
            if (probe == live) {
                return n;
            }
            erand48(probe.data());
        }
        return -1;
    }

  private:
    State state_;
};
