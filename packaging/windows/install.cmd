@echo off
rem Installs Tavrinel for the current user and adds its context menu.
rem
rem   install.cmd          copies tavrinel.exe (next to this script) to
rem                        %LOCALAPPDATA%\Programs\Tavrinel and registers the menu
rem   install.cmd /quiet   the same, without waiting for a key at the end
rem
rem .smi, .sami, .srt, .ass, .ssa and .vtt files get a "Tavrinel" submenu with five commands (to SRT, to
rem SMI, to ASS, to VTT, and to dual subtitles: both languages in one ASS file); folders get a
rem submenu (label 106 of the program: convert the folder's subtitles) with the four formats,
rem each converting every subtitle file beneath the folder. Every key is under HKEY_CURRENT_USER, so no administrator rights are needed.
rem Running it again updates the installed copy and the menu; uninstall.cmd removes both.
rem (Errors are tested with "if errorlevel" rather than "||", which some cmd versions
rem mishandle.)
setlocal EnableExtensions DisableDelayedExpansion
set "SOURCE=%~dp0tavrinel.exe"
set "TARGET_DIR=%LOCALAPPDATA%\Programs\Tavrinel"
set "EXE=%TARGET_DIR%\tavrinel.exe"
set "STATUS=0"

if "%LOCALAPPDATA%"=="" (
  echo LOCALAPPDATA is not set; nothing was installed.
  set "STATUS=1"
  goto :done
)
if not exist "%SOURCE%" (
  echo tavrinel.exe was not found next to this script; nothing was installed.
  set "STATUS=1"
  goto :done
)
if not exist "%TARGET_DIR%\" mkdir "%TARGET_DIR%"
rem An old copy goes first, so that the check below sees the new one.
if exist "%EXE%" del /f /q "%EXE%"
copy /y "%SOURCE%" "%EXE%" >nul 2>&1
if not exist "%EXE%" goto :failed
copy /y "%~dp0uninstall.cmd" "%TARGET_DIR%\uninstall.cmd" >nul
for %%X in (.smi .sami .srt .ass .ssa .vtt) do (
  call :register %%X
  if errorlevel 1 goto :failed
)
call :registerFolder
if errorlevel 1 goto :failed
echo Tavrinel is installed in "%TARGET_DIR%".
echo Right-click .smi, .sami, .srt, .ass, .ssa or .vtt files and choose Tavrinel, or a folder and choose
echo the folder command (on Windows 11 under "Show more options"). To remove it, run uninstall.cmd.
goto :done

:failed
echo Installing Tavrinel failed.
set "STATUS=1"

:done
if /i not "%~1"=="/quiet" pause
exit /b %STATUS%

rem ---- register EXTENSION: the submenu and its commands for one extension ----
:register
set "KEY=HKCU\Software\Classes\SystemFileAssociations\%~1\shell\Tavrinel"
reg delete "%KEY%" /f >nul 2>&1
reg add "%KEY%" /v MUIVerb /d "Tavrinel" /f >nul
if errorlevel 1 exit /b 1
rem An empty SubCommands value makes the shell read the commands from the "shell" subkey.
reg add "%KEY%" /v SubCommands /t REG_SZ /f >nul
if errorlevel 1 exit /b 1
reg add "%KEY%" /v MultiSelectModel /d "Player" /f >nul
if errorlevel 1 exit /b 1
call :command "%KEY%\shell\ToSrt" srt 101 "Convert to SRT"
if errorlevel 1 exit /b 1
call :command "%KEY%\shell\ToSmi" smi 102 "Convert to SMI"
if errorlevel 1 exit /b 1
call :command "%KEY%\shell\ToAss" ass 103 "Convert to ASS"
if errorlevel 1 exit /b 1
call :command "%KEY%\shell\ToVtt" vtt 104 "Convert to VTT"
if errorlevel 1 exit /b 1
rem Two files of one film (or a SAMI file with two languages) give one ASS file holding both.
call :command "%KEY%\shell\ToDual" "ass /dual" 105 "Convert to dual subtitles"
if errorlevel 1 exit /b 1
exit /b 0

rem ---- registerFolder: the folder submenu; each run converts the whole folder alone ----
:registerFolder
set "KEY=HKCU\Software\Classes\Directory\shell\Tavrinel"
reg delete "%KEY%" /f >nul 2>&1
setlocal EnableDelayedExpansion
reg add "%KEY%" /v MUIVerb /d "@!EXE!,-106" /f >nul
if errorlevel 1 exit /b 1
endlocal
reg add "%KEY%" /v SubCommands /t REG_SZ /f >nul
if errorlevel 1 exit /b 1
call :command "%KEY%\shell\ToSrt" srt 101 "Convert to SRT"
if errorlevel 1 exit /b 1
call :command "%KEY%\shell\ToSmi" smi 102 "Convert to SMI"
if errorlevel 1 exit /b 1
call :command "%KEY%\shell\ToAss" ass 103 "Convert to ASS"
if errorlevel 1 exit /b 1
call :command "%KEY%\shell\ToVtt" vtt 104 "Convert to VTT"
if errorlevel 1 exit /b 1
exit /b 0

rem ---- command KEY TARGET LABEL_ID FALLBACK_LABEL (TARGET may carry options: "ass /dual") ----
rem The label comes from the program's string table (Korean); the default value is the
rem English fallback. The shell starts one process per selected file with "%1" replaced by
rem the file's path; the processes elect one of them to convert the whole selection.
:command
setlocal EnableDelayedExpansion
set "LABEL=@!EXE!,-%~3"
set "LINE=\"!EXE!\" /to:%~2 \"%%1\""
reg add "%~1" /ve /d "%~4" /f >nul
if errorlevel 1 exit /b 1
reg add "%~1" /v MUIVerb /d "!LABEL!" /f >nul
if errorlevel 1 exit /b 1
reg add "%~1" /v MultiSelectModel /d "Player" /f >nul
if errorlevel 1 exit /b 1
reg add "%~1\command" /ve /d "!LINE!" /f >nul
if errorlevel 1 exit /b 1
exit /b 0
