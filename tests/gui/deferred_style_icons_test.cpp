#include "gui/deferred_style_icons.h"

#include <QApplication>
#include <QImage>
#include <QStyleFactory>
#include <gtest/gtest.h>

#include <memory>

namespace quenlith {
namespace {

// The overflow arrows read late are the style's own, at every size, and the other standard
// icons are untouched.
TEST(DeferredIconStyle, GivesTheBaseStylesIcons) {
    const QString key = QApplication::style()->name();
    DeferredIconStyle deferred(key);
    const std::unique_ptr<QStyle> base(QStyleFactory::create(key));
    ASSERT_TRUE(base);
    for (const QStyle::StandardPixmap icon :
         {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton,
          QStyle::SP_DialogOkButton}) {
        for (const int side : {8, 16, 32}) {
            const QImage shown = deferred.standardIcon(icon).pixmap(side, side).toImage();
            const QImage expected = base->standardIcon(icon).pixmap(side, side).toImage();
            EXPECT_FALSE(shown.isNull()) << icon << " at " << side;
            EXPECT_EQ(shown, expected) << icon << " at " << side;
        }
    }
}

} // namespace
} // namespace quenlith
