@echo off
rem Removes Tavrinel's context menu and the copy that install.cmd made (current user only).
rem
rem   uninstall.cmd          removes the menu keys and %LOCALAPPDATA%\Programs\Tavrinel
rem   uninstall.cmd /quiet   the same, without waiting for a key at the end
setlocal EnableExtensions DisableDelayedExpansion
set "TARGET_DIR=%LOCALAPPDATA%\Programs\Tavrinel"

rem A script cannot remove the folder it runs from: the copy in the installed folder hands
rem over to a copy of itself in the temporary folder (control does not come back here).
if "%LOCALAPPDATA%"=="" goto :remove
if /i not "%~dp0"=="%TARGET_DIR%\" goto :remove
if "%TEMP%"=="" goto :remove
copy /y "%~f0" "%TEMP%\tavrinel-uninstall.cmd" >nul 2>&1
if not exist "%TEMP%\tavrinel-uninstall.cmd" goto :remove
"%TEMP%\tavrinel-uninstall.cmd" %*

:remove
for %%X in (.smi .sami .srt .ass .ssa .vtt) do (
  reg delete "HKCU\Software\Classes\SystemFileAssociations\%%X\shell\Tavrinel" /f >nul 2>&1
)
reg delete "HKCU\Software\Classes\Directory\shell\Tavrinel" /f >nul 2>&1
if "%LOCALAPPDATA%"=="" goto :report
if exist "%TARGET_DIR%\" rmdir /s /q "%TARGET_DIR%"

:report
if exist "%TARGET_DIR%\tavrinel.exe" (
  echo Tavrinel's context menu was removed, but "%TARGET_DIR%" could not be deleted
  echo ^(is a conversion still running?^). Delete that folder by hand.
) else (
  echo Tavrinel was removed.
)
if /i not "%~1"=="/quiet" pause
exit /b 0
