#pragma once

#include "app/bloc/app_state.h"
#include "ui/theme/default_light_theme.h"

// Holds the app-wide settings. It takes no events: its state stays the initial one for the
// whole run.
class AppBloc
{
public:
    const AppState &state() const { return m_state; }

    // The shell's theme for a state: the light theme in the state's font family, with the
    // state's primary colour as the theme's and the colour scheme's primary.
    static ThemeData getTheme(const AppState &state)
    {
        return DefaultLightTheme::shell(state.themeConfig.fontFamily, state.themeConfig.primaryColor);
    }

private:
    AppState m_state;
};
