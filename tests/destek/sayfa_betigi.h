// What a script gives back in a page of the browser engine, waited for on the
// event loop: nothing when no answer came within the time.
#pragma once
#include <QTest>
#include <QVariant>
#include <QWebEnginePage>
#include <memory>
#include <optional>

inline std::optional<QVariant> betikSonucu(QWebEnginePage *sayfa, const QString &kod, int ms = 20000) {
  // An answer that comes after the wait has given up lands in a shared cell,
  // never in this function's finished frame.
  auto sonuc = std::make_shared<std::optional<QVariant>>();
  sayfa->runJavaScript(kod, [sonuc](const QVariant &v) { *sonuc = v; });
  (void)QTest::qWaitFor([&] { return sonuc->has_value(); }, ms);
  return *sonuc;
}

// The text of the page's body ("" before an answer).
inline QString sayfaGovdeMetni(QWebEnginePage *sayfa) {
  return betikSonucu(sayfa, QStringLiteral("document.body ? document.body.innerText : ''"))
      .value_or(QVariant())
      .toString();
}
