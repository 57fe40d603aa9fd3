// What the headquarters pages show of screens that live outside their home:
// the products page as a template's menu and the best sellers under the
// day's close. Headquarters does not include those screens; the shell above
// the homes gives their makers once, before the first page opens
// (`sayfalar::yerlesimleriVer`), and a place whose maker was not given stays
// empty.
#pragma once
#include <QString>
#include <functional>

class QWidget;

namespace merkez_yerlesimi {

struct Yapicilar {
  // The products page of business `kod` as headquarters edits it.
  std::function<QWidget *(const QString &kod, QWidget *ust)> menu;
  // The best sellers of `kod` over every business of headquarters.
  std::function<QWidget *(const QString &kod, QWidget *ust)> cokSatanlar;
};

Yapicilar &yapicilar();

// The given maker's widget, or nullptr while the shell has given none.
QWidget *menu(const QString &kod, QWidget *ust);
QWidget *cokSatanlar(const QString &kod, QWidget *ust);

}  // namespace merkez_yerlesimi
