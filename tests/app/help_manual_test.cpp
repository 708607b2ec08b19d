#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

QString manual() {
    QFile file(QStringLiteral(QUENLITH_SOURCE_DIR "/doc/QUENLITH.html"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

QSet<QString> captures(const QString& text, const QString& pattern) {
    QSet<QString> found;
    auto matches = QRegularExpression(pattern).globalMatch(text);
    while (matches.hasNext())
        found.insert(matches.next().captured(1));
    return found;
}

// The help viewer opens the manual at "context-N" for a message's Help button; every link of
// the manual must land somewhere too.
TEST(HelpManual, ContextAnchorsAndLinksResolve) {
    const QString text = manual();
    ASSERT_FALSE(text.isEmpty()) << "doc/QUENLITH.html is missing";
    const QSet<QString> anchors = captures(text, QStringLiteral("<a name=\"([^\"]+)\""));
    EXPECT_TRUE(anchors.contains(QStringLiteral("context-1"))) << "the phonetic fonts";
    for (const QString& link : captures(text, QStringLiteral("href=\"#([^\"]+)\"")))
        EXPECT_TRUE(anchors.contains(link)) << link.toStdString();
}

} // namespace
