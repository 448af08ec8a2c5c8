/*
 * Gives the app-wide settings a readable text form and a hash over the same four fields that
 * equality compares.
 */
#include "app/bloc/app_state.h"

QString AppState::toString() const
{
    // Indexed by the enum's underlying value, so the entries must stay in the order Light, Dark,
    // System.
    static const char *const modes[] = {"ThemeMode.light", "ThemeMode.dark", "ThemeMode.system"};
    return QStringLiteral("AppState(themeMode: %1, langCode: %2, appConfig: %3, themeConfig: %4)")
        .arg(QLatin1String(modes[int(themeMode)]), langCode, appConfig.toString(), themeConfig.toString());
}

size_t qHash(const AppState &state, size_t seed)
{
    return qHashMulti(seed, int(state.themeMode), state.langCode, state.appConfig, state.themeConfig);
}
