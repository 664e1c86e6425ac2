#pragma once

#include "platform/base/Context.h"

#include <functional>

// Real time in seconds since the application started, as the record needs
// it for the promoted-game selector. It stands in for the engine's time
// service; tests (and the engine, once it has one) replace the source.
class RecordClock {
public:
    using Source = std::function<double()>;

    static RecordClock& Instance() { return Context::Current().Get<RecordClock>(); }

    // Seconds since start from the current source.
    static double Now();
    // An empty source restores the steady clock measured from process start.
    static void SetSource(Source source);

private:
    Source m_source;
};
