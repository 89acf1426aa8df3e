#pragma once
// A started orvane-sim with a converter-side client connected to it; attach() subscribes the
// recording sink to the host's events.

#include "host/hostclient.h"
#include "recordingsink.h"
#include "simprocess.h"

#include <gtest/gtest.h>

namespace vantrel::test {

struct AttachedSim {
    explicit AttachedSim(SimStart start) : sim(std::move(start)) {
        EXPECT_TRUE(sim.waitReady()) << sim.standardError().toStdString();
        EXPECT_TRUE(client.connectToHost(sim.socketName()));
    }
    void attach() { client.application()->EventSource()->Advise(&sink); }

    SimProcess sim;
    host::HostClient client;
    RecordingSink sink;
};

}  // namespace vantrel::test
