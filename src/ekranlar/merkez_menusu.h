// The headquarters menu: the headquarters' name, the user's role, the number
// of businesses and the headquarters tabs. Choosing a tab sets the app-wide
// selected tab that the headquarters page follows.
#pragma once
#include <QList>
#include <QMap>
#include <QString>
#include <QWidget>
#include <optional>

#include "platform/json.h"

class QVBoxLayout;

namespace merkez_menusu {

struct Giris {
  QString ad;
  QString sekme;
  QString simge;
};

// The tabs offered for a headquarters state, in menu order.
QList<Giris> merkezSayfalari(const Json &durum);
// Counts for the four kind tabs: "subeler", "bayiler", "franchise", "farkli".
QMap<QString, int> merkezSayilari(const Json &durum);
// The grey line under the name: "Genel müdür · 3 işletme" or "3 işletme".
QString rolSatiri(const Json &durum);

}  // namespace merkez_menusu

class MerkezMenusu : public QWidget {
  Q_OBJECT
 public:
  explicit MerkezMenusu(QWidget *ust = nullptr);

 private:
  void ciz();
  QWidget *dugme(const merkez_menusu::Giris &giris, bool secili, std::optional<int> sayi);
  QVBoxLayout *dikey_ = nullptr;
};
