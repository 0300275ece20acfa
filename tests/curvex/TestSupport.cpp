#include "TestSupport.h"

#include "Graph.h"
#include "Grapher.h"

RecordingNotifier& RecordingNotifier::instance() {
    static RecordingNotifier notifier;
    return notifier;
}

void RecordingNotifier::ShowMessage(std::uintptr_t, const char* caption, const char* text) {
    messages.push_back({caption, text});
}

void ChartTest::SetUp() {
    m_host = std::make_unique<QWidget>();
    m_host->resize(600, 400);
    m_chart = CurvexCreateGrapher();
    ASSERT_NE(m_chart, nullptr);
    ASSERT_EQ(m_chart->Init(m_host->winId()), S_OK);
    ASSERT_EQ(m_chart->Run(), S_OK);
    messages().clear();
}

void ChartTest::TearDown() {
    if (m_chart) m_chart->Shutdown();
    m_host.reset();
}

Graph& ChartTest::graph() {
    return static_cast<Grapher*>(m_chart)->graph();
}

void ChartTest::paint() {
    m_host->grab();
}

std::int32_t ChartTest::addProfile(const char* name, const std::vector<double>& x,
                                   const std::vector<double>& y, std::uint32_t color) {
    std::int32_t key = 0;
    EXPECT_EQ(m_chart->AddProfile(name, color, &key), S_OK);
    EXPECT_EQ(m_chart->SetData(key, x.data(), y.data(), static_cast<int>(x.size())), S_OK);
    return key;
}
