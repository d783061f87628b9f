// The schedule's real picture: the demo's model drawn by the real GL in a
// window of a private Xvfb server, with the program's projection, read back
// pixel by pixel at chosen moments.
#include "cue_schedule.h"
#include "gl_window.h"
#include "line_art_model.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// An Xvfb server on a display it picks itself, reported through -displayfd.
struct XServer {
    pid_t pid = -1;
    std::string display;
};

XServer startXvfb(std::string &error) {
    XServer server;
    int fds[2];
    if (pipe(fds) != 0) {
        error = std::string("pipe for Xvfb: ") + std::strerror(errno);
        return server;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        const std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten",
               "tcp", static_cast<char *>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        error = std::string("fork for Xvfb: ") + std::strerror(errno);
        return server;
    }
    server.pid = pid;
    // The number arrives once the server accepts connections.
    std::string number;
    pollfd wait = {fds[0], POLLIN, 0};
    while (number.find('\n') == std::string::npos && poll(&wait, 1, 30000) > 0) {
        char buffer[16];
        const ssize_t got = read(fds[0], buffer, sizeof buffer);
        if (got <= 0) {
            break;
        }
        number.append(buffer, static_cast<std::size_t>(got));
    }
    close(fds[0]);
    if (number.empty()) {
        error = "Xvfb reported no display number within 30 s (is it installed?)";
        return server;
    }
    server.display = ":" + number.substr(0, number.find('\n'));
    return server;
}

void stopXvfb(XServer &server) {
    if (server.pid > 0) {
        kill(server.pid, SIGTERM);
        waitpid(server.pid, nullptr, 0);
        server.pid = -1;
    }
}

bool lit(const GlRgb &c) {
    return c.red != 0 || c.green != 0 || c.blue != 0;
}
bool white(const GlRgb &c) {
    return c.red == 255 && c.green == 255 && c.blue == 255;
}

// Distance from (px, py) to the segment from (x1, y1) to (x2, y2).
double distanceToSegment(double px, double py, double x1, double y1, double x2, double y2) {
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    const double length2 = dx * dx + dy * dy;
    double u = length2 > 0.0 ? ((px - x1) * dx + (py - y1) * dy) / length2 : 0.0;
    u = std::clamp(u, 0.0, 1.0);
    return std::hypot(px - (x1 + u * dx), py - (y1 + u * dy));
}

class CuePicture : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        server_ = startXvfb(setupError_);
        if (!setupError_.empty()) {
            return;
        }
        setenv("DISPLAY", server_.display.c_str(), 1);
        if (!openGlWindow(800, 600)) {
            setupError_ = "cannot open the GL window on Xvfb " + server_.display;
            return;
        }
        windowOpen_ = true;
        model_ = loadModel(QUILLMERE_DEMO_MODEL);
    }

    static void TearDownTestSuite() {
        if (windowOpen_) {
            closeGlWindow();
            windowOpen_ = false;
        }
        releaseModel(model_);
        model_ = nullptr;
        stopXvfb(server_);
    }

    void SetUp() override {
        ASSERT_TRUE(setupError_.empty()) << setupError_;
        ASSERT_TRUE(windowOpen_);
        ASSERT_NE(model_, nullptr) << "cannot load " << QUILLMERE_DEMO_MODEL;
    }

    // The picture of the frame at `elapsed`, drawn on a cleared canvas.
    static GlPixels pictureAt(uint32_t elapsed) {
        glClear(GL_COLOR_BUFFER_BIT);
        runCueSchedule(model_, elapsed);
        return readGlPixels();
    }

    static XServer server_;
    static std::string setupError_;
    static bool windowOpen_;
    static LineArtModel *model_;
};

XServer CuePicture::server_;
std::string CuePicture::setupError_;
bool CuePicture::windowOpen_ = false;
LineArtModel *CuePicture::model_ = nullptr;

TEST_F(CuePicture, PauseShowsNothing) {
    const GlPixels picture = pictureAt(30500);
    ASSERT_EQ(picture.width, 800);
    ASSERT_EQ(picture.height, 600);
    int litPixels = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            litPixels += lit(pixelAt(picture, x, y)) ? 1 : 0;
        }
    }
    EXPECT_EQ(litPixels, 0);
}

// At 40000 the morphs of frames 6 to 10 run along y = 490: lines in the strip
// at the bottom, nothing above it.
TEST_F(CuePicture, LinesOnlyInTheBottomStripAt40000) {
    const GlPixels picture = pictureAt(40000);
    int inStrip = 0;
    int above = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (lit(pixelAt(picture, x, y))) {
                // One row of slack for a line that lies exactly on y = 490.
                (y >= 489 ? inStrip : above) += 1;
            }
        }
    }
    EXPECT_GT(inStrip, 100);
    EXPECT_EQ(above, 0);
}

// At 127000 the sparkle field fills its rectangle with white points; frame
// 35, drawn before it in the sketch colour, is never pure white.
TEST_F(CuePicture, SparkleRectangleLitAt127000) {
    const GlPixels picture = pictureAt(127000);
    int inside = 0;
    int outside = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (!white(pixelAt(picture, x, y))) {
                continue;
            }
            const bool inRectangle = x >= 346 && x <= 455 && y >= 52 && y <= 115;
            (inRectangle ? inside : outside) += 1;
        }
    }
    // About 1730 points fall in 108 x 62 units each frame; many share pixels.
    EXPECT_GT(inside, 500);
    EXPECT_EQ(outside, 0);
}

// From 191975 on, frame 20 at (100, 100): every lit pixel lies by one of its
// segments (moved by at most the jitter), and every segment shows.
TEST_F(CuePicture, Frame20HeldAt195000) {
    const LineFrame &frame = model_->frames[20];
    ASSERT_GT(frame.count, 0) << "frame 20 of the demo's model is empty";
    const GlPixels picture = pictureAt(195000);
    // A copy's endpoints move by up to 10 on each axis, plus a pixel's width.
    const double reach = 10.0 * std::sqrt(2.0) + 1.5;
    int litPixels = 0;
    int stray = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const GlRgb c = pixelAt(picture, x, y);
            if (!lit(c)) {
                continue;
            }
            ++litPixels;
            EXPECT_LT(c.green, 255) << "at " << x << "," << y << ": not the sketch colour";
            double nearest = 1e9;
            for (int32_t i = 0; i < frame.count; ++i) {
                const LineSegment &s = frame.segments[i];
                nearest =
                    std::min(nearest, distanceToSegment(x + 0.5, y + 0.5, s.x1 + 105.0,
                                                        s.y1 + 105.0, s.x2 + 105.0, s.y2 + 105.0));
            }
            stray += nearest > reach ? 1 : 0;
        }
    }
    EXPECT_GT(litPixels, 0);
    EXPECT_EQ(stray, 0) << "lit pixels away from frame 20 at (100, 100)";
    // Each copy's midpoint lies within the jitter square beyond the nominal
    // midpoint, so every segment lights a pixel there.
    for (int32_t i = 0; i < frame.count; ++i) {
        const LineSegment &s = frame.segments[i];
        const int mx = static_cast<int>((s.x1 + s.x2) / 2.0 + 100.0);
        const int my = static_cast<int>((s.y1 + s.y2) / 2.0 + 100.0);
        bool shown = false;
        for (int y = my - 1; y <= my + 11 && !shown; ++y) {
            for (int x = mx - 1; x <= mx + 11 && !shown; ++x) {
                shown = lit(pixelAt(picture, x, y));
            }
        }
        EXPECT_TRUE(shown) << "segment " << i << " of frame 20 not drawn near (" << mx << ", " << my
                           << ")";
    }
}

} // namespace
