/*
 * Connects three widgets to the publisher's pages. Bind walks a table that pairs each widget with
 * its control name and page call, and a click goes through AdEventUtils::OpenPage. Carries lets
 * another panel find out which widgets are already taken.
 */
#include "services/Button3.h"

#include "platform/core/World.h"
#include "platform/ui/WidgetControls.h"
#include "services/AdEventUtils.h"

namespace acorn {

void Button3::Bind() {
  if (!canvas) return;
  using Page = void (platform::PublisherServices::*)();
  struct Entry {
    platform::ui::WidgetId widget;
    const char* control;
    const char* call;
    Page page;
  };
  const Entry entries[] = {
      {kefu, "Button3.kefu", "OpenCustomerService",
       &platform::PublisherServices::OpenCustomerService},
      {yinsi, "Button3.yinsi", "OpenPrivacyPolicy",
       &platform::PublisherServices::OpenPrivacyPolicy},
      {More, "Button3.More", "OpenMoreGames", &platform::PublisherServices::OpenMoreGames},
  };
  for (const Entry& e : entries) {
    if (!canvas->Valid(e.widget)) continue;
    // Copied out of the table, which is gone by the time a click arrives; the package is read at
    // the click itself.
    const char* call = e.call;
    Page page = e.page;
    canvas->AddClickListener(e.widget, [this, call, page] {
      AdEventUtils::OpenPage(world(), package.get(), call, page);
    });
    platform::ui::AddWidgetControl(world().controls(), e.control, *canvas, e.widget);
  }
}

bool Button3::Carries(platform::ui::WidgetId widget) const {
  // Unset fields hold kNoWidget too, so without the first test an unset widget would match them.
  return widget != platform::ui::kNoWidget && (widget == kefu || widget == yinsi || widget == More);
}

}  // namespace acorn
