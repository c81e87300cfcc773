#pragma once

#include "engine/foundation/EventData.h"

namespace bvfw {

class Widget;

/// What a widget announces when something touches it: type 1, the widget
/// and its value (the base record's second word is 0).
struct WidgetEventData : bv::EventData {
    Widget* widget;
    bv::u32 value;
};

}  // namespace bvfw
