// The wheel rule of the whole program: a combo box, spin box or slider that
// does not have the keyboard focus leaves the wheel alone and the view around
// it scrolls, so that scrolling a page over a card never changes a value
// nobody chose. Once focused (clicked or tabbed into) it takes the wheel as
// usual.
//
// One application event filter, installed at start-up: a combo box, spin box or
// slider without focus leaves the wheel to the scrolling view around it (and
// the wheel no longer focuses it).
#pragma once

class QObject;
class QWidget;

namespace tekerlek_kurali {

// Installs the rule's application event filter; a second call does nothing.
void kur();

// Whether the rule applies to this widget: a combo box, spin box or slider
// that is not a scroll bar.
bool kuralaTabi(const QWidget *w);

}  // namespace tekerlek_kurali
