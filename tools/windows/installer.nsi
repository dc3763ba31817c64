; The installer of the Windows program, made by tools/windows-build:
;   makensis -INPUTCHARSET UTF8 -DFOLDER=<program folder> -DOUTFILE=<setup.exe> installer.nsi
; It installs for the current user alone (no administrator needed) into
; %LOCALAPPDATA%\Programs\Trimbola, where the game may write its debug.txt
; beside its pictures, with a Start menu entry and an uninstaller. /S
; installs and uninstalls silently.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!define NAME "Тримбола"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Trimbola"

Name "${NAME}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Trimbola"
; The installer's and the uninstaller's icon, the game's: Modern UI sets
; both itself, from these, and a plain Icon before it would be overridden by
; its own default.
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"

!include "MUI2.nsh"
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Russian"

Section
    SetShellVarContext current
    SetOutPath "$INSTDIR"
    File /r "${FOLDER}\*"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    ; The game reads images\ from, and writes debug.txt into, the folder it
    ; is started in: the shortcut starts it in its own.
    CreateShortcut "$SMPROGRAMS\${NAME}.lnk" "$INSTDIR\trimbola.exe" "" "$INSTDIR\trimbola.exe" 0
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${NAME}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\trimbola.exe"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
    SetShellVarContext current
    Delete "$SMPROGRAMS\${NAME}.lnk"
    RMDir /r "$INSTDIR"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
