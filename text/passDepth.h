// PassDepth: how many passes of one kind live. A pass is a stretch of work over which a module keeps
// what its first step found (one look at the creature data file, one reading of the clock settings)
// instead of finding it again at every step. Passes nest: one begun inside another adds to the depth,
// and only the beginning and the end of the outermost one count.
#pragma once

class PassDepth {
 public:
  // A pass begins; true when it is the outermost one.
  bool begin() { return depth_++ == 0; }
  // A pass ends; true when it was the outermost one.
  bool end() { return --depth_ == 0; }
  // True while a pass lives.
  bool inPass() const { return depth_ > 0; }

 private:
  int depth_ = 0;
};
