// test_model.h - builds a LineArtModel in memory from a list of frames, so a
// drawing test needs no model file. The model lives as long as the TestModel.
#pragma once

#include "line_art_model.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

class TestModel {
  public:
    explicit TestModel(std::initializer_list<std::vector<LineSegment>> frames) : segments_(frames) {
        for (auto &segments : segments_) {
            frames_.push_back({static_cast<int32_t>(segments.size()),
                               segments.empty() ? nullptr : segments.data()});
        }
        model_ = {static_cast<int32_t>(frames_.size()), 0, frames_.data()};
    }
    TestModel(const TestModel &) = delete;
    TestModel &operator=(const TestModel &) = delete;

    const LineArtModel *get() const { return &model_; }
    // Lets a test give a frame a count of its own (0 or negative, say).
    void setCount(int frame, int32_t count) { frames_[frame].count = count; }

  private:
    std::vector<std::vector<LineSegment>> segments_;
    std::vector<LineFrame> frames_;
    LineArtModel model_{};
};
