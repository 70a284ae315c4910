/*
 * Plays keyframed clips on canvas widgets. A clip is sorted and stored once, and its index serves
 * as the id for everything after that. Playing, sampling and advancing all end in SampleClip,
 * which turns one clip time into a value per track and writes it through the same widget setters
 * that other callers use. Time moves only when the caller passes a delta, and a stopped clip
 * leaves its last values on the widgets.
 */
#include <algorithm>
#include <cmath>

#include "platform/ui/Canvas.h"

namespace platform::ui {

namespace {

float ValueAt(const std::vector<Keyframe>& keys, float time) {
  if (keys.empty()) return 0.0f;
  // Outside the keyed range the nearest end value holds. These two returns also guarantee that the
  // search below finds a later key and that an earlier one exists.
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // Finds the first key strictly after `time`. With keys (0, 0) and (2, 10), time 0.5 gives f =
  // 0.25 and the value 2.5. Of several inner keys at one time, the last becomes `prev`, which
  // makes a jump.
  auto next = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
  auto prev = next - 1;
  float span = next->time - prev->time;
  float f = span > 0 ? (time - prev->time) / span : 1.0f;
  return prev->value + (next->value - prev->value) * f;
}

}  // namespace

float AnimationClip::Length() const {
  float length = 0;
  for (const AnimTrack& t : tracks) {
    if (!t.keys.empty()) length = std::max(length, t.keys.back().time);
  }
  return length;
}

AnimationId Canvas::AddAnimation(AnimationClip clip) {
  Animation a;
  for (AnimTrack& t : clip.tracks) {
    // Must come before Length(), which takes the last key of a track as its latest. The stable
    // sort keeps keys of equal time in the order given, so a jump keeps its direction.
    std::stable_sort(t.keys.begin(), t.keys.end(),
                     [](const Keyframe& x, const Keyframe& y) { return x.time < y.time; });
  }
  a.length = clip.Length();
  a.clip = std::move(clip);
  animations_.push_back(std::move(a));
  return static_cast<AnimationId>(animations_.size() - 1);
}

void Canvas::Play(AnimationId anim) {
  if (anim < 0 || static_cast<size_t>(anim) >= animations_.size()) return;
  Animation& a = animations_[anim];
  a.time = 0;
  a.playing = true;
  // Poses at once, so the widgets don't show their old pose until the next advance.
  SampleClip(a, 0);
}

void Canvas::Stop(AnimationId anim) {
  if (anim < 0 || static_cast<size_t>(anim) >= animations_.size()) return;
  animations_[anim].playing = false;
}

bool Canvas::IsPlaying(AnimationId anim) const {
  if (anim < 0 || static_cast<size_t>(anim) >= animations_.size()) return false;
  return animations_[anim].playing;
}

void Canvas::Sample(AnimationId anim, float time) {
  if (anim < 0 || static_cast<size_t>(anim) >= animations_.size()) return;
  // The time is stored unclamped and `playing` is left alone, so a playing clip carries on from
  // here.
  animations_[anim].time = time;
  SampleClip(animations_[anim], time);
}

float Canvas::AnimationTime(AnimationId anim) const {
  if (anim < 0 || static_cast<size_t>(anim) >= animations_.size()) return 0.0f;
  return animations_[anim].time;
}

float Canvas::AnimationLength(AnimationId anim) const {
  if (anim < 0 || static_cast<size_t>(anim) >= animations_.size()) return 0.0f;
  return animations_[anim].length;
}

void Canvas::AdvanceAnimations(float dt) {
  for (Animation& a : animations_) {
    if (!a.playing) continue;
    a.time += dt;
    if (a.clip.loop && a.length > 0) {
      // With length 2, a time of 1.9 plus 0.3 wraps to 0.2, and a step of several loops wraps as
      // well. A looping clip of length 0 takes the other branch and ends after one sample.
      a.time = std::fmod(a.time, a.length);
    } else if (a.time >= a.length) {
      // Clamping lets the sample below land on the final keys even when dt overshoots.
      a.time = a.length;
      a.playing = false;
    }
    SampleClip(a, a.time);
  }
}

void Canvas::SampleClip(const Animation& a, float time) {
  for (const AnimTrack& t : a.clip.tracks) {
    // ApplyAnimatedValue indexes the node unchecked, so the id is tested here. A track without
    // keys is skipped, since its value of 0 would overwrite the widget.
    if (Valid(t.target) && !t.keys.empty()) ApplyAnimatedValue(t, ValueAt(t.keys, time));
  }
}

void Canvas::ApplyAnimatedValue(const AnimTrack& track, float v) {
  const WidgetId id = track.target;
  // The current values are read for each track, so a track for one component keeps the other.
  RectTransform rt = N(id).rt;
  Color c = N(id).color;
  switch (track.property) {
    case AnimProperty::PositionX:
      return SetPosition(id, {v, rt.anchoredPosition.y});
    case AnimProperty::PositionY:
      return SetPosition(id, {rt.anchoredPosition.x, v});
    case AnimProperty::ScaleX:
      return SetScale(id, {v, rt.scale.y});
    case AnimProperty::ScaleY:
      return SetScale(id, {rt.scale.x, v});
    case AnimProperty::SizeX:
      return SetSize(id, {v, rt.sizeDelta.y});
    case AnimProperty::SizeY:
      return SetSize(id, {rt.sizeDelta.x, v});
    case AnimProperty::Alpha:
      if (N(id).group >= 0) return SetGroupAlpha(id, v);
      return SetAlpha(id, v);
    case AnimProperty::ColorR:
      c.r = v;
      break;
    case AnimProperty::ColorG:
      c.g = v;
      break;
    case AnimProperty::ColorB:
      c.b = v;
      break;
    case AnimProperty::ColorA:
      c.a = v;
      break;
    case AnimProperty::FillAmount:
      return SetFillAmount(id, v);
  }
  SetColor(id, c);
}

}  // namespace platform::ui
